// The stage flow's state on a whole stage screen, step by step through the ways a stage can go:
// a tap that clears or fails, the retry, the rewarded clear and leaving for the menu.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "tests/game/Ingame/StageScreen.h"

namespace game {
namespace {

using namespace game::testing;  // the stage screen, its points and lookups

class StageStateTest : public testing::StageScreenTest {
protected:
    StageState State() const { return Stage().state(); }
};

TEST_F(StageStateTest, ATapGoesFromTheOpeningTalkThroughItsEffectToTheClearOrFailScreen) {
    struct Case {
        const char* what;
        engine::Vector2 tap;
        StageState after;
        const char* screen;
    };
    const Case cases[] = {
        {"the answer", kAnswerPoint, StageState::ClearScreen, "ClearLayer"},
        {"a Script colour", kScriptPoint, StageState::FailScreen, "FailLayer"},
        {"a colour without event", kNoEventPoint, StageState::FailScreen, "FailLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayStage(0);
        EXPECT_EQ(State(), StageState::Opening);
        ASSERT_TRUE(Shown("Bubble/Layer"));

        drive().Tap(kOffPicture);
        EXPECT_EQ(State(), StageState::Arming) << "the bubble closed";
        drive().RunSeconds(0.1);
        drive().Tap(c.tap);
        EXPECT_EQ(State(), StageState::Arming) << "a tap within 0.3 s is not taken";
        EXPECT_EQ(Effects(), 0u);
        drive().RunSeconds(0.25);
        EXPECT_EQ(State(), StageState::Armed);

        ChooseCentreBanner(false);
        drive().Tap(c.tap);
        EXPECT_EQ(State(), StageState::EffectPlaying);
        EXPECT_EQ(Effects(), 1u);
        ASSERT_TRUE(drive().RunUntil([this] { return Shown("ResultLayer"); }, 3.0));
        EXPECT_EQ(State(), StageState::ResultShown);
        drive().Tap(c.tap);
        EXPECT_EQ(State(), StageState::ResultShown) << "a second tap changes nothing";

        Press("ResultLayer/Next");
        EXPECT_TRUE(Shown(c.screen));
        EXPECT_EQ(State(), c.after);
    }
}

TEST_F(StageStateTest, ARetryArmsAtOnceAndTheRewardedClearLeadsFromTheFailToTheClearScreen) {
    services::AdScript ads;
    ads.rewardedOutcome = services::RewardedOutcome::Earned;
    ads.rewardedVideoLength = 1.0;
    PlayStage(1, ads);
    DismissTalkAndArm();
    TapAndAwaitResult(kScriptPoint);
    Press("ResultLayer/Next");
    ASSERT_EQ(State(), StageState::FailScreen);

    Press("FailLayer/Retry");
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "StageScene");
    drive().RunFrames(1);
    EXPECT_EQ(State(), StageState::Armed) << "no opening talk, and armed after 0 s";
    EXPECT_FALSE(Shown("Bubble/Layer"));
    TapAndAwaitResult(kNoEventPoint);
    Press("ResultLayer/Next");
    ASSERT_EQ(State(), StageState::FailScreen);

    drive().RunSeconds(0.4);
    Press("FailLayer/Ask");
    Press("FailLayer/Question/Yes");
    ASSERT_TRUE(drive().RunUntil([this] { return !Shown("FailLayer"); }, 3.0));
    EXPECT_EQ(State(), StageState::FailScreen) << "the rewarded effect plays on the fail screen";
    ASSERT_TRUE(drive().RunUntil([this] { return Shown("ClearLayer"); }, 2.0));
    EXPECT_EQ(State(), StageState::ClearScreen);
    EXPECT_FALSE(Shown("ResultLayer"));
}

TEST_F(StageStateTest, TheBackToMenuButtonLeavesFromAnyState) {
    PlayStage(0);
    StageState seen = StageState::Opening;
    // Subscribed after the stage flow's own handler, so it sees the state that handler left.
    Stage()._backToMenuButton->onClick.Subscribe([&] { seen = State(); });
    Press("BackToMenu");
    EXPECT_EQ(seen, StageState::Leaving);
    drive().RunFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
}

}  // namespace
}  // namespace game
