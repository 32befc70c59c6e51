// The stage flow's own delays, each tried just before and just after its boundary: the arming
// of the picture 0.3 s after the talk closes, the result banner's 0.5 s lock when the centre
// popup was chosen, and the dialogue box's 0.4 s guard between touches.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/Ingame/UI/VisualNovelTalkUI.h"
#include "game/ScriptableData/ProfileData.h"
#include "tests/game/Ingame/StageScreen.h"
#include "tests/game/Ingame/UI/TalkScreen.h"

namespace game {
namespace {

using namespace game::testing;  // the stage screen, its points and lookups

constexpr double kStep = 1.0 / 60.0;

class StageTimingTest : public testing::StageScreenTest {
protected:
    void SetUp() override {
        StageScreenTest::SetUp();
        content_.WriteLayout("TalkScene", testing::kTalkScreen);
        content_.WritePng("Resources/Profiles/Ghost.png", 4, 4,
                          [](int, int) { return engine::Color::White(); });
        content_.WriteText("Resources/Profiles/Ghost.json",
                           R"({"type": "ProfileData", "characterName": {"en": "Ghost"},
                               "sprite": "Profiles/Ghost"})");
    }

    // A tap whose release, which clicks, comes in the first frame at or after game time `at`.
    void TapReleasedAt(engine::Vector2 point, double at) {
        while (world().time() + 2.0 * kStep < at - 1e-9) {
            drive().RunFrames(1);
        }
        drive().Tap(point);
    }

    // Closes the opening talk with a touch; true if a tap on the answer released `delay` after
    // the close was judged.
    bool TapAfterTalk(double delay) {
        PlayStage(0);
        EXPECT_TRUE(Shown("Bubble/Layer"));
        drive().SetTouchCount(1);
        drive().RunFrames(1);
        drive().SetTouchCount(0);
        const double closedAt = world().time();
        EXPECT_EQ(drive().Find("Canvas/Bubble"), nullptr) << "the touch closed the talk";
        TapReleasedAt(kAnswerPoint, closedAt + delay);
        return Stage()._isClicked;
    }

    // With the centre popup chosen: true if the result banner's next button, pressed so that
    // its click comes `delay` after the banner opened, closed it.
    bool ResultButtonAfter(double delay) {
        PlayStage(0);
        DismissTalkAndArm();
        TapAndAwaitResult(kAnswerPoint, true);
        const double openedAt = world().time();
        TapReleasedAt(engine::HeadlessDriver::ScreenCenterOf(Object("ResultLayer/Next")),
                      openedAt + delay);
        return !Shown("ResultLayer");
    }

    // True if a new touch on the dialogue box, in the first frame in which it has been shown
    // for `shown` seconds, went on to the next line.
    bool DialogueTouchAfter(double shown) {
        EXPECT_TRUE(Launch("TalkScene"));
        drive().RunFrames(1);
        auto* box = drive().FindComponent<VisualNovelTalkUI>();
        EXPECT_NE(box, nullptr);
        if (box == nullptr) {
            return false;
        }
        TalkData line;
        line.profileData = engine::Resources::Load<ProfileData>("Profiles/Ghost");
        box->StartTalk({line, line}, nullptr);
        const auto frames = static_cast<int>(std::ceil(shown / kStep - 1e-6));
        drive().RunFrames(frames - 1);
        drive().SetTouchCount(1);
        drive().RunFrames(1);
        drive().SetTouchCount(0);
        return box->_currentTalkIndex == 1;
    }
};

TEST_F(StageTimingTest, EachDelayHoldsUpToItsBoundaryAndNoLonger) {
    enum class What { TapAfterTalk, ResultButtonWithCentrePopup, DialogueTouch };
    struct Case {
        const char* what;
        What kind;
        double seconds;
        bool acts;
    };
    const Case cases[] = {
        {"a tap 0.28 s after the talk closed is not judged", What::TapAfterTalk, 0.28, false},
        {"a tap 0.32 s after the talk closed is judged", What::TapAfterTalk, 0.32, true},
        {"the result button 0.45 s after it opened is locked", What::ResultButtonWithCentrePopup,
         0.45, false},
        {"the result button 0.55 s after it opened works", What::ResultButtonWithCentrePopup, 0.55,
         true},
        {"a dialogue-box touch at 0.38 s is ignored", What::DialogueTouch, 0.38, false},
        {"a dialogue-box touch at 0.42 s is accepted", What::DialogueTouch, 0.42, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool acted = false;
        switch (c.kind) {
            case What::TapAfterTalk:
                acted = TapAfterTalk(c.seconds);
                break;
            case What::ResultButtonWithCentrePopup:
                acted = ResultButtonAfter(c.seconds);
                break;
            case What::DialogueTouch:
                acted = DialogueTouchAfter(c.seconds);
                break;
        }
        EXPECT_EQ(acted, c.acts);
    }
}

}  // namespace
}  // namespace game
