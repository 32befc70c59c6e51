#include <gtest/gtest.h>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RichText.h"
#include "game/GameApp.h"
#include "game/Ingame/GameManager.h"
#include "game/Ingame/UI/PictureUI.h"
#include "services/ServiceHub.h"
#include "tests/e2e/support/BundledGameTest.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// Plays the bundled game from a fresh install, as a player would, through taps only.
class PlayJourneyTest : public testing::BundledGameTest {
protected:
    void Launch() {
        app_.reset();
        GameAppOptions options;
        options.contentDir = HM_CONTENT_DIR;
        options.dataDir = dataDir_;
        options.seed = 3;
        app_ = std::make_unique<GameApp>(backend_, options);
        const engine::Result<> started = app_->Start();
        ASSERT_TRUE(started) << started.error();
        drive_.RunSeconds(0.5);
    }
    void TapObject(const std::string& path) {
        engine::GameObject* object = drive_.Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->activeInHierarchy()) << path << " is hidden";
        drive_.Tap(engine::HeadlessDriver::ScreenCenterOf(*object));
    }
    bool Shown(const std::string& path) {
        engine::GameObject* object = drive_.Find(path);
        return object != nullptr && object->activeInHierarchy();
    }
    // The screen point of the located answer, inside its pixel.
    engine::Vector2 AnswerPoint() {
        PictureUI* picture = drive_.FindComponent<PictureUI>();
        const engine::Vector2 corner = picture->PixelToClickPos(picture->FindAnswerPixel());
        return {corner.x + 0.5f, corner.y + 0.5f};
    }
    // Closes the opening talk bubble and waits until the picture is armed.
    void DismissBubble() {
        drive_.RunSeconds(0.2);
        drive_.Tap({540.0f, 300.0f});
        drive_.RunSeconds(0.5);
    }
    // After the touch effect: the result banner's next button (which may be locked for 0.5 s).
    void PassResultBanner() {
        ASSERT_TRUE(drive_.RunUntil([&] { return Shown("Canvas/Result/Layer"); }, 5.0));
        drive_.RunSeconds(0.7);
        ClosePopupIfShown();
        TapObject("Canvas/Result/Layer/Next");
    }
    // Half of the results bring the centre banner popup over the screen; a player closes it.
    void ClosePopupIfShown() {
        if (Shown("Canvas/CentorBanner/Layer")) {
            TapObject("Canvas/CentorBanner/Layer/Close");
        }
    }

    // The data folder does not exist before the first launch, as on a fresh install.
    engine::testing::TempDir folder_{"journey"};
    std::filesystem::path dataDir_ = folder_.path() / "data";
};

TEST_F(PlayJourneyTest, AFreshInstallClearsTheFirstStageAndGoesOnToTheSecond) {
    Launch();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastClearedStageIndex", 99), -1);
    TapObject("Canvas/StartButton");
    drive_.RunFrames(1);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "StageScene");
    EXPECT_EQ(GameManager::Instance().selectedStageIndex, 0);
    EXPECT_TRUE(Shown("Canvas/TalkBubble/Layer"));

    DismissBubble();
    EXPECT_FALSE(Shown("Canvas/TalkBubble"));
    drive_.Tap(AnswerPoint());
    PassResultBanner();
    ASSERT_TRUE(Shown("Canvas/Clear/Layer"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastClearedStageIndex", 99), 0);

    drive_.RunSeconds(0.3);
    drive_.Tap({540.0f, 1500.0f});  // a touch shows the whole script at once
    drive_.RunSeconds(0.4);
    const auto* script = drive_.Find("Canvas/Clear/Layer/Script")->GetComponent<engine::RichText>();
    EXPECT_EQ(script->text(), GameManager::Instance().SelectedStageData().clearScript.ToString());
    TapObject("Canvas/Clear/Layer/NextStage");
    drive_.RunFrames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "StageScene");
    EXPECT_EQ(GameManager::Instance().selectedStageIndex, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastPlayedStageIndex", -1), 1);
}

TEST_F(PlayJourneyTest, AMissLeadsToTheFailScreenAndARetryComesWithoutTheBubble) {
    Launch();
    TapObject("Canvas/StartButton");
    DismissBubble();
    drive_.Tap({20.0f, 20.0f});  // the bottom-left corner is background: no event
    PassResultBanner();
    ASSERT_TRUE(Shown("Canvas/Fail/Layer"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastClearedStageIndex", 99), -1);

    TapObject("Canvas/Fail/Layer/Retry");
    drive_.RunFrames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "StageScene");
    EXPECT_FALSE(Shown("Canvas/TalkBubble/Layer")) << "a retry skips the bubble";
    drive_.RunFrames(2);
    drive_.Tap(AnswerPoint());  // armed at once
    PassResultBanner();
    EXPECT_TRUE(Shown("Canvas/Clear/Layer"));
}

TEST_F(PlayJourneyTest, ARewardedVideoClearsAFailedStage) {
    Launch();
    TapObject("Canvas/StartButton");
    DismissBubble();
    drive_.Tap({20.0f, 20.0f});
    PassResultBanner();
    ASSERT_TRUE(Shown("Canvas/Fail/Layer"));
    TapObject("Canvas/Fail/Layer/Ask");
    TapObject("Canvas/Fail/Layer/Question/Yes");
    drive_.RunSeconds(3.5);  // the video plays to its end, then the effect on the answer
    ASSERT_TRUE(drive_.RunUntil([&] { return Shown("Canvas/Clear/Layer"); }, 5.0));
    EXPECT_FALSE(Shown("Canvas/Result/Layer"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastClearedStageIndex", 99), 0);
}

TEST_F(PlayJourneyTest, TheResetOfProgressQuitsAndTheNextLaunchStartsOver) {
    Launch();
    TapObject("Canvas/StartButton");
    DismissBubble();
    drive_.Tap(AnswerPoint());
    PassResultBanner();
    TapObject("Canvas/MenuButton");
    drive_.RunFrames(2);
    TapObject("Canvas/RecordButton");
    drive_.RunFrames(2);
    EXPECT_EQ(drive_.Find("Canvas/Count")->GetComponent<engine::RichText>()->text(),
              "Record\n1 / " + std::to_string(GameManager::Instance().StageCount()));
    TapObject("Canvas/Reset");
    EXPECT_FALSE(engine::World::Current().quitRequested()) << "the reset asks first";
    TapObject("Canvas/ResetConfirm/Panel/Erase");
    EXPECT_TRUE(engine::World::Current().quitRequested());

    Launch();
    TapObject("Canvas/RecordButton");
    drive_.RunFrames(2);
    EXPECT_EQ(drive_.Find("Canvas/Count")->GetComponent<engine::RichText>()->text(),
              "Record\n0 / " + std::to_string(GameManager::Instance().StageCount()));
}

}  // namespace
}  // namespace game
