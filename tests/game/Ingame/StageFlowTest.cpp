// Whole stages played on the stage screen through taps, the frame loop and the simulated ad
// services: the opening talk, the one tap, the verdict, the result banner and what follows it.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Transform.h"
#include "game/Ingame/UI/TempClearUI.h"
#include "game/Ingame/UI/TempFailUI.h"
#include "game/Managers/InterstitialadAd.h"
#include "tests/game/Ingame/StageScreen.h"

namespace game {
namespace {

using namespace game::testing;  // the stage screen, its points and lookups

using engine::Vector2;

class StageFlowTest : public testing::StageScreenTest {};

TEST_F(StageFlowTest, ATapBeforeTheArmingDelayIsNotJudgedAndDoesNotUseTheTap) {
    PlayStage(0);
    int clears = 0;
    Stage().OnClear.Subscribe([&] { ++clears; });
    ASSERT_TRUE(Shown("Bubble/Layer"));

    // The touch that closes the bubble reaches the picture as a click: unarmed, it is dropped.
    drive().Tap(kAnswerPoint);
    EXPECT_EQ(drive().Find("Canvas/Bubble"), nullptr);
    EXPECT_EQ(Effects(), 0u);
    drive().RunSeconds(0.1);
    drive().Tap(kAnswerPoint);  // still within the 0.3 s after the bubble closed
    EXPECT_EQ(Effects(), 0u);
    EXPECT_FALSE(Stage()._isClicked);

    drive().RunSeconds(0.3);
    drive().Tap(kAnswerPoint);
    EXPECT_TRUE(Stage()._isClicked);
    ASSERT_EQ(Effects(), 1u);
    const engine::Vector3 at = Object("Effects").children()[0]->transform().position();
    EXPECT_FLOAT_EQ(at.x, kAnswerPoint.x);
    EXPECT_FLOAT_EQ(at.y, kAnswerPoint.y);
    ASSERT_TRUE(drive().RunUntil([this] { return Shown("ResultLayer"); }, 3.0));
    EXPECT_EQ(clears, 1);
}

TEST_F(StageFlowTest, AScriptColourAndAColourWithoutEventBothFail) {
    struct Case {
        const char* what;
        Vector2 point;
    };
    for (const Case c : {Case{"Script event", kScriptPoint}, Case{"no event", kNoEventPoint}}) {
        SCOPED_TRACE(c.what);
        PlayStage(1);
        int fails = 0;
        int clears = 0;
        Stage().OnFail.Subscribe([&] { ++fails; });
        Stage().OnClear.Subscribe([&] { ++clears; });
        DismissTalkAndArm();
        drive().Tap(c.point);
        ASSERT_EQ(Effects(), 1u);
        EXPECT_FALSE(Shown("ResultLayer")) << "nothing happens until the effect ends";
        EXPECT_EQ(fails, 0);

        ASSERT_TRUE(drive().RunUntil([this] { return Shown("ResultLayer"); }, 3.0));
        EXPECT_EQ(Effects(), 0u);
        EXPECT_EQ(fails, 1);
        EXPECT_EQ(clears, 0);
        EXPECT_EQ(Played("touch"), 1);
        EXPECT_EQ(Played("fail"), 1);
        EXPECT_EQ(Played("clear"), 0);
        EXPECT_TRUE(Shown("ResultLayer/FailTitle"));
        EXPECT_FALSE(Shown("ResultLayer/ClearTitle"));
        EXPECT_EQ(Pref("LastClearedStageIndex"), -1);
    }
}

TEST_F(StageFlowTest, ASecondTapWhileTheEffectPlaysSpawnsNothingAndChangesNothing) {
    PlayStage(0);
    int fails = 0;
    Stage().OnFail.Subscribe([&] { ++fails; });
    DismissTalkAndArm();
    drive().Tap(kAnswerPoint);
    drive().RunSeconds(0.1);
    drive().Tap(kScriptPoint);
    EXPECT_EQ(Effects(), 1u);
    ASSERT_TRUE(drive().RunUntil([this] { return Shown("ResultLayer"); }, 3.0));
    EXPECT_TRUE(Shown("ResultLayer/ClearTitle"));
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(Played("touch"), 1);
}

TEST_F(StageFlowTest, AClearRecordsProgressOpensTheClearScreenAndLeadsToTheNextStage) {
    struct Case {
        const char* what;
        std::int32_t stage;
        std::int32_t storedCleared;  // before the clear
        std::int32_t expectedCleared;
        std::int32_t nextStage;
    };
    const Case cases[] = {
        {"first clear of stage 0", 0, -1, 0, 1},
        {"stage 2 with 1 cleared: raised", 2, 1, 2, 3},
        {"stage 2 with 4 cleared: kept", 2, 4, 4, 3},
        {"the last stage leads to stage 0", 4, 1, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayStage(c.stage);
        GameManager::Instance().SetLastClearedStageIndex(c.storedCleared);
        std::vector<std::string> order;
        Stage().OnClear.Subscribe([&] {
            order.push_back("OnClear at " + std::to_string(Pref("LastClearedStageIndex")));
        });
        audio_.Clear();
        DismissTalkAndArm();
        TapAndAwaitResult(kAnswerPoint);
        EXPECT_EQ(order, std::vector<std::string>{"OnClear at " + std::to_string(c.storedCleared)})
            << "OnClear comes before the progress is stored";
        EXPECT_EQ(Pref("LastClearedStageIndex"), c.expectedCleared);
        EXPECT_EQ(Played("clear"), 1);
        EXPECT_TRUE(Shown("ResultLayer/ClearTitle"));
        EXPECT_TRUE(Shown("ResultLayer/Sparkle"));
        EXPECT_FALSE(Shown("ClearLayer"));

        Press("ResultLayer/Next");
        EXPECT_FALSE(Shown("ResultLayer"));
        LeaveClearScreen();
        drive().RunFrames(2);
        EXPECT_EQ(GameManager::Instance().selectedStageIndex, c.nextStage);
        EXPECT_EQ(Pref("LastPlayedStageIndex"), c.nextStage);
        EXPECT_TRUE(Shown("Bubble/Layer")) << "the next stage opens with its talk";
        const auto& next =
            GameManager::Instance().stageTable->stageDatas[static_cast<std::size_t>(c.nextStage)];
        EXPECT_EQ(ComponentAt<engine::Image>(driver_, "Canvas/Picture").sprite, next->showedSprite);
    }
}

TEST_F(StageFlowTest, TheInterstitialCounterIsAskedOnce0Point3SecondsAfterTheBannerCloses) {
    PlayStage(0);
    DismissTalkAndArm();
    TapAndAwaitResult(kScriptPoint);
    ASSERT_EQ(InterstitialadAd::adCount(), 0);
    Press("ResultLayer/Next");
    EXPECT_TRUE(Shown("FailLayer"));
    EXPECT_TRUE(services::ServiceHub::AdSimulation().State().banner.shown)
        << "the fail screen shows its bottom banner";
    drive().RunSeconds(0.25);
    EXPECT_EQ(InterstitialadAd::adCount(), 0);
    drive().RunSeconds(0.1);
    EXPECT_EQ(InterstitialadAd::adCount(), 1);
    drive().RunSeconds(2.0);
    EXPECT_EQ(InterstitialadAd::adCount(), 1);
}

TEST_F(StageFlowTest, WithTheCentreBannerChosenTheNextButtonIsDeadForHalfASecond) {
    struct Case {
        const char* what;
        bool centre;
    };
    for (const Case c : {Case{"centre popup chosen", true}, Case{"bottom banner chosen", false}}) {
        SCOPED_TRACE(c.what);
        PlayStage(0);
        DismissTalkAndArm();
        TapAndAwaitResult(kAnswerPoint, c.centre);
        const auto& ads = services::ServiceHub::AdSimulation().State();
        EXPECT_EQ(ads.banner.shown, !c.centre) << "the bottom banner comes at once only without";

        drive().RunSeconds(0.2);
        Press("ResultLayer/Next");
        EXPECT_EQ(Shown("ResultLayer"), c.centre) << "a press in the first 0.5 s";
        if (!c.centre) {
            EXPECT_TRUE(Shown("ClearLayer"));
            drive().RunSeconds(1.0);
            EXPECT_FALSE(Shown("CentreLayer")) << "the popup is never released";
            continue;
        }
        drive().RunSeconds(0.35);
        EXPECT_TRUE(Shown("CentreLayer")) << "the loaded popup shows once released";
        EXPECT_FALSE(ads.banner.shown);
        Press("ResultLayer/Next");
        EXPECT_FALSE(Shown("ResultLayer"));
        EXPECT_TRUE(Shown("ClearLayer"));

        Press("CentreLayer/Close");
        EXPECT_FALSE(Shown("CentreLayer"));
        EXPECT_TRUE(ads.banner.shown) << "the bottom banner follows the popup's close";
    }
}

TEST_F(StageFlowTest, EveryStartWritesThePlayedIndexAndARetrySkipsTheTalkOnce) {
    PlayStage(3);
    EXPECT_EQ(Pref("LastPlayedStageIndex"), 3);
    DismissTalkAndArm();
    TapAndAwaitResult(kNoEventPoint);
    Press("ResultLayer/Next");
    ASSERT_TRUE(Shown("FailLayer"));
    engine::PlayerPrefs::SetInt("LastPlayedStageIndex", 0);

    Press("FailLayer/Retry");
    EXPECT_FALSE(services::ServiceHub::AdSimulation().State().banner.shown);
    drive().RunFrames(1);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "StageScene");
    EXPECT_EQ(GameManager::Instance().selectedStageIndex, 3);
    EXPECT_EQ(Pref("LastPlayedStageIndex"), 3) << "the retried start writes it too";
    EXPECT_FALSE(GameManager::Instance()._isRestart) << "read and cleared by the start";
    EXPECT_FALSE(Shown("Bubble/Layer")) << "a retry opens without the talk";

    // Armed at once: the first tap is judged, and it also removes the hidden bubble.
    drive().RunFrames(1);
    TapAndAwaitResult(kAnswerPoint);
    EXPECT_EQ(drive().Find("Canvas/Bubble"), nullptr);
    Press("ResultLayer/Next");
    LeaveClearScreen();
    drive().RunFrames(2);
    EXPECT_EQ(GameManager::Instance().selectedStageIndex, 4);
    EXPECT_TRUE(Shown("Bubble/Layer")) << "the screen after the retried one shows the talk";
}

TEST_F(StageFlowTest, OnlyTheStageOnTheScreenKeepsItsPictureAndMaskDecoded) {
    PlayStage(0);
    const auto& stages = GameManager::Instance().stageTable->stageDatas;
    const auto decoded = [&](std::size_t stage) {
        return std::pair{stages[stage]->showedSprite->texture()->isDecoded(),
                         stages[stage]->answerTexture->isDecoded()};
    };
    // Headless, nothing draws the picture: read it as a renderer's upload would.
    (void)stages[0]->showedSprite->texture()->pixels();
    DismissTalkAndArm();
    TapAndAwaitResult(kNoEventPoint);
    Press("ResultLayer/Next");
    Press("FailLayer/Retry");
    drive().RunFrames(2);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "StageScene");
    EXPECT_EQ(decoded(0), std::pair(true, true)) << "a retry keeps the stage decoded";

    // The next stage lets both go.
    TapAndAwaitResult(kAnswerPoint);
    Press("ResultLayer/Next");
    LeaveClearScreen();
    drive().RunFrames(2);
    ASSERT_EQ(GameManager::Instance().selectedStageIndex, 1);
    EXPECT_EQ(decoded(0), std::pair(false, false));

    // Played again, the stage decodes again and its answer is still the answer.
    GameManager::Instance().selectedStageIndex = 0;
    engine::SceneManager::LoadScene("StageScene");
    drive().RunFrames(2);
    int clears = 0;
    Stage().OnClear.Subscribe([&] { ++clears; });
    DismissTalkAndArm();
    TapAndAwaitResult(kAnswerPoint);
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(decoded(0).second);
}

TEST_F(StageFlowTest, TheBackToMenuButtonLeavesAtAnyTime) {
    for (bool afterResult : {false, true}) {
        SCOPED_TRACE(afterResult ? "on the fail screen" : "during the talk");
        PlayStage(0);
        if (afterResult) {
            DismissTalkAndArm();
            TapAndAwaitResult(kScriptPoint);
            Press("ResultLayer/Next");
            ASSERT_TRUE(Shown("FailLayer"));
        }
        Press("BackToMenu");
        drive().RunFrames(1);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
    }
}

TEST_F(StageFlowTest, TheSimplePanelsShowTheirPartsAndTheirRetryIsAFirstEntry) {
    PlayStage(2);
    auto& tempClear = ComponentAt<TempClearUI>(driver_, "Canvas/TempClear");
    int closed = 0;
    tempClear.OnClosedUI.Subscribe([&] { ++closed; });
    const auto& stage = GameManager::Instance().SelectedStageData();
    tempClear.SetData(stage.showedSprite, "It was behind you.");
    EXPECT_EQ(ComponentAt<engine::Image>(driver_, "Canvas/TempClearAnswer/Picture").sprite,
              stage.showedSprite);
    EXPECT_EQ(ComponentAt<engine::RichText>(driver_, "Canvas/TempClearAnswer/Script").text(),
              "It was behind you.");
    tempClear.SetActiveUI(true);
    drive().Tap(kOffPicture);  // the bubble goes, as on any touch
    Press("TempClearNext/Next");
    EXPECT_FALSE(Shown("TempClearNext"));
    EXPECT_TRUE(Shown("TempClearAnswer"));
    Press("TempClearAnswer/Close");
    Press("TempClearAnswer/Close");
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(Shown("TempClearAnswer")) << "the panel does not hide itself";

    ComponentAt<TempFailUI>(driver_, "Canvas/TempFail").SetActiveUI(true);
    ASSERT_TRUE(Shown("TempFailLayer"));
    Press("TempFailLayer/Retry");
    drive().RunFrames(1);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "StageScene");
    EXPECT_EQ(GameManager::Instance().selectedStageIndex, 2);
    EXPECT_TRUE(Shown("Bubble/Layer")) << "no restart flag: the stage opens with its talk";

    ComponentAt<TempFailUI>(driver_, "Canvas/TempFail").SetActiveUI(true);
    drive().Tap(kOffPicture);
    Press("TempFailLayer/Menu");
    drive().RunFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
}

}  // namespace
}  // namespace game
