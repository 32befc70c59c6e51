// The fail screen on a whole stage screen: the ad question, the rewarded clear on the located
// answer, and the videos that earn nothing.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "game/Ingame/UI/FailUI.h"
#include "game/Managers/InterstitialadAd.h"
#include "tests/game/Ingame/StageScreen.h"

namespace game {
namespace {

using namespace game::testing;  // the stage screen, its points and lookups

class FailScreenTest : public testing::StageScreenTest {
protected:
    // Stage `stage` failed, its fail screen open and the interstitial request behind it done.
    void FailStage(std::int32_t stage, const services::AdScript& ads) {
        PlayStage(stage, ads);
        DismissTalkAndArm();
        TapAndAwaitResult(kScriptPoint);
        Press("ResultLayer/Next");
        ASSERT_TRUE(Shown("FailLayer"));
        drive().RunSeconds(0.4);
        audio_.Clear();
    }
    static services::AdScript Rewarded(services::RewardedOutcome outcome) {
        services::AdScript script;
        script.rewardedOutcome = outcome;
        script.rewardedVideoLength = 1.0;
        return script;
    }
};

TEST_F(FailScreenTest, TheQuestionOpensAndClosesAnyNumberOfTimesAndNothingElseChanges) {
    FailStage(0, {});
    for (int i = 0; i < 3; ++i) {
        Press("FailLayer/Ask");
        EXPECT_TRUE(Shown("FailLayer/Question"));
        Press("FailLayer/Question/No");
        EXPECT_FALSE(Shown("FailLayer/Question"));
    }
    EXPECT_TRUE(Shown("FailLayer"));
    EXPECT_TRUE(services::ServiceHub::AdSimulation().State().banner.shown);
    EXPECT_EQ(Effects(), 0u);
    EXPECT_FALSE(Stage()._isCleared);
}

TEST_F(FailScreenTest, AnEarnedVideoPlaysTheEffectOnTheAnswerThenClearsWithoutTheResultBanner) {
    FailStage(1, Rewarded(services::RewardedOutcome::Earned));
    int clears = 0;
    int failCloses = 0;
    Stage().OnClear.Subscribe([&] { ++clears; });
    ComponentAt<FailUI>(driver_, "Canvas/Fail").OnClose.Subscribe([&] { ++failCloses; });
    const std::int32_t adCount = InterstitialadAd::adCount();

    Press("FailLayer/Ask");
    Press("FailLayer/Question/Yes");
    EXPECT_TRUE(Shown("FailLayer/Question")) << "yes alone does not hide the question";
    EXPECT_TRUE(services::ServiceHub::AdSimulation().State().rewardedPlaying);
    ASSERT_TRUE(drive().RunUntil([this] { return !Shown("FailLayer"); }, 3.0));

    EXPECT_EQ(failCloses, 1);
    EXPECT_FALSE(services::ServiceHub::AdSimulation().State().banner.shown);
    ASSERT_EQ(Effects(), 1u);
    const engine::Vector3 at = Object("Effects").children()[0]->transform().position();
    EXPECT_TRUE(at.x >= 440.0f && at.x < 640.0f && at.y >= 860.0f && at.y < 1060.0f)
        << "the effect plays on the answer box, at (" << at.x << ", " << at.y << ")";
    EXPECT_EQ(Played("touch"), 1);
    EXPECT_EQ(clears, 0) << "the clear waits for the effect";
    EXPECT_FALSE(Shown("ClearLayer"));

    ASSERT_TRUE(drive().RunUntil([this] { return Shown("ClearLayer"); }, 2.0));
    EXPECT_EQ(Effects(), 0u);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(Played("clear"), 1);
    EXPECT_EQ(Pref("LastClearedStageIndex"), 1);
    EXPECT_FALSE(Shown("ResultLayer")) << "no result banner on the rewarded clear";
    EXPECT_TRUE(Stage()._isCleared);

    drive().RunSeconds(0.5);
    EXPECT_EQ(InterstitialadAd::adCount(), adCount) << "no interstitial request on this path";
    LeaveClearScreen();
    drive().RunFrames(2);
    EXPECT_EQ(GameManager::Instance().selectedStageIndex, 2);
    EXPECT_TRUE(Shown("Bubble/Layer"));
}

TEST_F(FailScreenTest, AVideoClosedEarlyOrNoVideoReadyChangesNothing) {
    struct Case {
        const char* what;
        services::RewardedOutcome outcome;
    };
    for (const Case c : {Case{"closed early", services::RewardedOutcome::ClosedEarly},
                         Case{"none ready", services::RewardedOutcome::NoneReady}}) {
        SCOPED_TRACE(c.what);
        FailStage(0, Rewarded(c.outcome));
        Press("FailLayer/Ask");
        Press("FailLayer/Question/Yes");
        drive().RunSeconds(3.0);
        EXPECT_FALSE(services::ServiceHub::AdSimulation().State().rewardedPlaying);
        EXPECT_TRUE(Shown("FailLayer"));
        EXPECT_TRUE(Shown("FailLayer/Question"));
        EXPECT_TRUE(services::ServiceHub::AdSimulation().State().banner.shown);
        EXPECT_EQ(Effects(), 0u);
        EXPECT_FALSE(Shown("ClearLayer"));
        EXPECT_EQ(Played("clear"), 0);
        EXPECT_EQ(Pref("LastClearedStageIndex"), -1);

        // The player can still retry.
        Press("FailLayer/Retry");
        drive().RunFrames(1);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "StageScene");
        EXPECT_FALSE(Shown("Bubble/Layer"));
    }
}

TEST_F(FailScreenTest, LeavingForTheMenuOrTheRecordsClosesTheScreenFirst) {
    struct Case {
        const char* what;
        void (FailUI::*leave)();
        const char* screen;
    };
    for (const Case c : {Case{"menu", &FailUI::OnClickMenuButton, "MenuScene"},
                         Case{"records", &FailUI::OnClickRecordButton, "RecordScene"}}) {
        SCOPED_TRACE(c.what);
        FailStage(0, {});
        auto& failUI = ComponentAt<FailUI>(driver_, "Canvas/Fail");
        int closes = 0;
        failUI.OnClose.Subscribe([&] { ++closes; });
        (failUI.*c.leave)();
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(Shown("FailLayer"));
        EXPECT_FALSE(services::ServiceHub::AdSimulation().State().banner.shown);
        drive().RunFrames(1);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.screen);
    }
}

}  // namespace
}  // namespace game
