#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameApp.h"
#include "game/Ingame/GameManager.h"
#include "game/ScriptableData/StageTable.h"
#include "tests/game/support/GameTestWorld.h"

namespace game::testing {
namespace {

class GameManagerTest : public GameTestWorld {
protected:
    void SetUp() override {
        content_.WriteMinimalGame(3);
        content_.WriteLayout("Empty", R"({"objects": []})");
    }
};

TEST_F(GameManagerTest, AFirstLaunchOnACleanStoreInitialisesProgress) {
    ASSERT_TRUE(Launch("Empty"));
    GameManager& game = GameManager::Instance();
    EXPECT_EQ(&game, &GameManager::Instance());
    EXPECT_EQ(game.LastClearedStageIndex(), -1);
    EXPECT_EQ(game.LastPlayedStageIndex(), 0);
    EXPECT_EQ(game.selectedStageIndex, 0);
    EXPECT_FALSE(game._isRestart);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFirstPlay", 0), 1);
    EXPECT_EQ(game.StageCount(), 3);
    EXPECT_EQ(game.SelectedStageData().stageName.ko, std::optional<std::string>("스테이지 1"));
    EXPECT_EQ(game.uiLocalization.GetStringByKey("Record").ko, std::optional<std::string>("기록"));
}

TEST_F(GameManagerTest, AStoreThatWasInitialisedKeepsItsProgress) {
    ASSERT_TRUE(Launch("Empty"));
    ASSERT_EQ(GameManager::Instance().LastClearedStageIndex(), -1);
    engine::PlayerPrefs::SetInt("LastClearedStageIndex", 4);
    ASSERT_TRUE(Relaunch("Empty"));
    EXPECT_EQ(GameManager::Instance().LastClearedStageIndex(), 4);
}

TEST_F(GameManagerTest, AResetOfProgressMakesTheNextLaunchAFirstLaunch) {
    ASSERT_TRUE(Launch("Empty"));
    GameManager::Instance().SetLastClearedStageIndex(2);
    GameManager::Instance().SetLastPlayedStageIndex(2);
    engine::PlayerPrefs::SetInt("IsFirstPlay", 0);
    ASSERT_TRUE(Relaunch("Empty"));
    EXPECT_EQ(GameManager::Instance().LastClearedStageIndex(), -1);
    EXPECT_EQ(GameManager::Instance().LastPlayedStageIndex(), 2) << "the played stage is kept";
}

TEST_F(GameManagerTest, ASelectedIndexOutsideTheTableNeverReadsPastIt) {
    ASSERT_TRUE(Launch("Empty"));
    GameManager& game = GameManager::Instance();
    engine::LogCapture log;
    game.selectedStageIndex = 7;
    EXPECT_EQ(&game.SelectedStageData(), game.stageTable->stageDatas.front().get());
    EXPECT_TRUE(log.ContainsText("outside the stage table"));
}

// Content errors are reported once, at load, with the file and the field.
class ContentErrorTest : public GameTestWorld {};

TEST_F(ContentErrorTest, BadStageContentNamesTheFileAndTheField) {
    const struct {
        const char* what;
        std::function<void(TestContent&)> spoil;
        const char* expected;
    } cases[] = {
        {"missing picture",
         [](TestContent& c) {
             std::filesystem::remove(c.root() / "Resources/Stages/Stage2_picture.png");
         },
         "Stage2.json: field \"showedSprite\": resource \"Stages/Stage2_picture\""},
        {"malformed JSON",
         [](TestContent& c) {
             c.WriteText("Resources/Stages/Stage2.json", "{\"type\": \"StageData\",,}");
         },
         "Stage2.json: malformed JSON"},
        {"wrong field type",
         [](TestContent& c) {
             c.WriteText("Resources/Stages/Stage2.json",
                         R"({"type": "StageData", "stageName": "just text", "showedSprite": null,
                             "answerTexture": null, "clearScript": {}, "clickEvents": []})");
         },
         "Stage2.json: field \"stageName\": expected an object"},
        {"missing click events",
         [](TestContent& c) {
             c.WriteText(
                 "Resources/Stages/Stage2.json",
                 R"({"type": "StageData", "stageName": {}, "showedSprite": "Stages/Stage2_picture",
                             "answerTexture": "Stages/Stage2_mask", "clearScript": {}})");
         },
         "Stage2.json: field \"clickEvents\": missing field"},
        {"mask of another size",
         [](TestContent& c) {
             c.WritePng("Resources/Stages/Stage2_mask.png", 10, 10,
                        [](int, int) { return engine::Color::White(); });
         },
         "field \"answerTexture\": the mask is 10 x 10 pixels but the picture is 200 x 300"},
        {"colour outside 0..255",
         [](TestContent& c) {
             c.WriteText(
                 "Resources/Stages/Stage2.json",
                 R"({"type": "StageData", "stageName": {}, "showedSprite": "Stages/Stage2_picture",
                             "answerTexture": "Stages/Stage2_mask", "clearScript": {},
                             "clickEvents": [{"handleColor": [0, 0, 256, 255], "clickEventType": "Clear", "script": null}]})");
         },
         "field \"clickEvents[0].handleColor\": colour channel 256 is outside 0..255"},
        {"unknown event type",
         [](TestContent& c) {
             c.WriteText(
                 "Resources/Stages/Stage2.json",
                 R"({"type": "StageData", "stageName": {}, "showedSprite": "Stages/Stage2_picture",
                             "answerTexture": "Stages/Stage2_mask", "clearScript": {},
                             "clickEvents": [{"handleColor": [0, 0, 0], "clickEventType": "Win", "script": null}]})");
         },
         "\"Win\" is not a value of this field"},
    };
    for (const auto& c : cases) {
        TestContent content;
        content.WriteMinimalGame(3);
        c.spoil(content);
        engine::Resources::SetRoot(content.root() / "Resources");
        engine::Resources::RegisterBuiltInLoaders();
        engine::Resources::ClearCache();
        const engine::Result<> checked = GameApp::CheckContent(content.root());
        ASSERT_FALSE(checked) << c.what;
        EXPECT_NE(checked.error().find(c.expected), std::string::npos)
            << c.what << ": " << checked.error();
    }
}

}  // namespace
}  // namespace game::testing
