// The stage's picture and mask decoded ahead on the engine's worker: a tap that comes before
// they are whole waits for them, a mask that cannot be decoded never judges a tap, and no more
// than two stages are decoded at a time.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/assets/DeferredFiles.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/TexturePreparer.h"
#include "engine/core/SceneManager.h"
#include "game/Ingame/StagePreloader.h"
#include "tests/game/Ingame/StageScreen.h"
#include "tests/support/DamagedPng.h"
#include "tests/support/PollUntil.h"

namespace game {
namespace {

using namespace game::testing;

class StagePreparationTest : public StageScreenTest {
protected:
    void TearDown() override {
        engine::DeferredFiles::Clear();
        engine::TexturePreparer::Hold(false);
        StageScreenTest::TearDown();
    }

    // As in the window after its first frame: nothing waits for the worker.
    void DecodeLikeTheWindow() { decodes_ = engine::DecodePolicy::WaitNever; }

    // Lets the worker go, waits until the stage's images are whole and runs a frame. The wait
    // is for the worker, not a time limit on it: the limit only keeps a worker that never
    // finishes from hanging the test.
    [[nodiscard]] ::testing::AssertionResult ReleaseAndAwait(std::int32_t stage) {
        engine::TexturePreparer::Hold(false);
        ::testing::AssertionResult ready =
            engine::testing::PollUntil([stage] { return StagePreloader::Instance().Ready(stage); },
                                       "stage " + std::to_string(stage) + "'s images");
        if (ready) {
            drive().RunFrames(1);
        }
        return ready;
    }

    static const StageData& StageAt(std::int32_t index) {
        return *GameManager::Instance().stageTable->stageDatas[static_cast<std::size_t>(index)];
    }
    // Whether the stage's picture or mask holds pixels or is on its way to.
    static bool Holding(std::int32_t index) {
        const StageData& stage = StageAt(index);
        // Asked first: a finished decode is taken in.
        const auto holds = [](const engine::Texture2D& t) { return t.pending() || t.isDecoded(); };
        return holds(*stage.showedSprite->texture()) || holds(*stage.answerTexture);
    }
    static int StagesHolding() {
        int count = 0;
        for (std::int32_t i = 0; i < GameManager::Instance().StageCount(); ++i) {
            count += Holding(i) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(StagePreparationTest, ATapBeforeTheImagesAreWholeIsHeldAndJudgedTheMomentTheyAre) {
    DecodeLikeTheWindow();
    engine::TexturePreparer::Hold(true);
    PlayStage(0);
    EXPECT_FALSE(StagePreloader::Instance().Ready(0));
    int clears = 0;
    Stage().OnClear.Subscribe([&] { ++clears; });
    DismissTalkAndArm();

    drive().Tap(kAnswerPoint);
    drive().RunSeconds(0.5);
    EXPECT_FALSE(Stage()._isClicked) << "nothing is judged on a mask that is not here";
    EXPECT_EQ(Effects(), 0U);

    ASSERT_TRUE(ReleaseAndAwait(0));
    EXPECT_TRUE(Stage()._isClicked) << "the held tap is the stage's one tap";
    ASSERT_EQ(Effects(), 1U);
    const engine::Vector3 at = Object("Effects").children()[0]->transform().position();
    EXPECT_FLOAT_EQ(at.x, kAnswerPoint.x);
    ASSERT_TRUE(drive().RunUntil([this] { return Shown("ResultLayer"); }, 3.0));
    EXPECT_EQ(clears, 1);
}

TEST_F(StagePreparationTest, AMaskThatCannotBeDecodedNeverJudgesATapAndTheStageIsLeft) {
    struct Case {
        const char* what;
        bool likeTheWindow;
    };
    for (const Case c : {Case{"headless: known at the start", false},
                         Case{"window: known once the worker is done", true}}) {
        SCOPED_TRACE(c.what);
        // Whole and with matching CRCs, so it passes the check at launch.
        const std::filesystem::path mask = content_.root() / "Resources/Stages/Stage1_mask.png";
        const std::string good = engine::testing::TempDir::ReadFile(mask);
        engine::testing::TempDir::WriteFile(
            mask, engine::testing::DamagePng(good, engine::testing::PngDamage::CorruptDeflate));
        decodes_ =
            c.likeTheWindow ? engine::DecodePolicy::WaitNever : engine::DecodePolicy::WaitAlways;
        engine::TexturePreparer::Hold(c.likeTheWindow);
        int verdicts = 0;
        if (!c.likeTheWindow) {
            ASSERT_TRUE(Launch("MenuScene"));
            GameManager::Instance().selectedStageIndex = 0;
            engine::SceneManager::LoadScene("StageScene");
            drive().RunFrames(2);
        } else {
            PlayStage(0);
            Stage().OnClear.Subscribe([&] { ++verdicts; });
            Stage().OnFail.Subscribe([&] { ++verdicts; });
            DismissTalkAndArm();
            drive().Tap(kNoEventPoint);
            drive().RunSeconds(0.2);
            EXPECT_EQ(Effects(), 0U);
            // The held tap is dropped and the screen left in the frame that finds the failure.
            ASSERT_TRUE(ReleaseAndAwait(0));
        }
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
        EXPECT_EQ(verdicts, 0);
        EXPECT_EQ(Pref("LastClearedStageIndex"), -1);
        EXPECT_TRUE(StagePreloader::Instance().TakeFailureNotice()) << "the menu tells the player";
        EXPECT_FALSE(StagePreloader::Instance().TakeFailureNotice()) << "once";
        engine::testing::TempDir::WriteFile(mask, good);
        engine::TexturePreparer::Hold(false);
    }
}

TEST_F(StagePreparationTest, AStageWhoseFileIsNotDownloadedIsLeftAndAskedForAgainFromTheMenu) {
    // The browser's way: the stage's images come after the launch, when asked for.
    const std::filesystem::path picture = content_.root() / "Resources/Stages/Stage1_picture.png";
    const std::filesystem::path mask = content_.root() / "Resources/Stages/Stage1_mask.png";
    std::vector<std::filesystem::path> asked;
    for (const auto& file : {picture, mask}) {
        const engine::Result<engine::PngCodec::Size> size = engine::PngCodec::ReadHeader(file);
        ASSERT_TRUE(size) << size.error();
        engine::DeferredFiles::Register(file, {size->width, size->height});
    }
    engine::DeferredFiles::SetFetcher(
        [&](const std::filesystem::path& file) { asked.push_back(file); });

    PlayStage(0);
    ASSERT_EQ(StageAt(0).answerTexture->source(), mask);
    EXPECT_EQ(asked.size(), 2u) << "the stage screen asks for both files";
    EXPECT_FALSE(StagePreloader::Instance().Ready(0));
    drive().RunSeconds(0.5);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "StageScene") << "it waits for them";

    engine::DeferredFiles::Arrived(picture);
    engine::DeferredFiles::Failed(mask, "could not be downloaded (HTTP 404)");
    drive().RunFrames(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
    EXPECT_TRUE(StagePreloader::Instance().TakeFailureNotice());
    EXPECT_TRUE(StagePreloader::Instance().failureWasDownload())
        << "the menu says the download failed, not that the picture is damaged";

    // The start button prepares the stage again: the mask is asked for anew, and the stage
    // can be played once it comes.
    StagePreloader::Instance().Prepare(0);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2], mask);
    EXPECT_FALSE(StagePreloader::Instance().Ready(0));
    engine::DeferredFiles::Arrived(mask);
    EXPECT_TRUE(StagePreloader::Instance().Ready(0));
    EXPECT_EQ(StagePreloader::Instance().Failure(0), "");
}

TEST_F(StagePreparationTest, TheNextStageDecodesDuringTheClearAndAtMostTwoStagesAreHeld) {
    PlayStage(1);
    DismissTalkAndArm();
    TapAndAwaitResult(kAnswerPoint);
    EXPECT_EQ(StagePreloader::Instance().prepared(), 2) << "asked for when the clear is decided";
    EXPECT_TRUE(Holding(1));
    EXPECT_TRUE(Holding(2));
    EXPECT_EQ(StagesHolding(), 2);

    Press("ResultLayer/Next");
    LeaveClearScreen();
    drive().RunFrames(2);
    ASSERT_EQ(GameManager::Instance().selectedStageIndex, 2);
    EXPECT_FALSE(Holding(1)) << "the stage before lets go";
    EXPECT_TRUE(Holding(2));
    EXPECT_EQ(StagesHolding(), 1);

    // A stage given up for another while it decodes lets go too.
    StagePreloader::Instance().Prepare(4);
    StagePreloader::Instance().Prepare(0);
    EXPECT_FALSE(Holding(4));
    EXPECT_EQ(StagesHolding(), 2);
}

TEST_F(StagePreparationTest, TheMenuPreparesTheStageItsStartButtonOpens) {
    content_.WriteLayout("MenuScene", R"({"objects": [{"name": "Canvas", "rect": {},
        "components": [{"type": "Canvas"}], "children": [{"name": "Start",
        "rect": {"sizeDelta": [300, 100]},
        "components": [{"type": "Image"}, {"type": "Button"}, {"type": "StartButton"}]}]}]})");
    // A stored index past the table of 5 stages: the start button resumes the last one.
    ASSERT_TRUE(Launch("MenuScene"));
    engine::PlayerPrefs::SetInt("LastPlayedStageIndex", 7);
    ASSERT_TRUE(Relaunch("MenuScene"));
    drive().RunFrames(1);
    EXPECT_EQ(StagePreloader::Instance().prepared(), 4);
    EXPECT_TRUE(Holding(4));
    EXPECT_EQ(StagesHolding(), 1);
}

}  // namespace
}  // namespace game
