// The stage screen's ads as a player meets them: which banner is up on which screen, and that
// none is left over a picture that waits for its tap, however the screen was left.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "game/Ingame/UI/CentorBannerUI.h"
#include "tests/game/Ingame/StageScreen.h"
#include "tests/game/support/AdReports.h"

namespace game {
namespace {

using namespace game::testing;  // the stage screen, its points and lookups

class StageBannersTest : public testing::StageScreenTest {
protected:
    static const services::AdState& Ads() { return services::ServiceHub::AdSimulation().State(); }
    // Something of the ad layer is on the screen: its bottom banner or a banner view.
    static bool AnyBannerUp() {
        if (Ads().banner.visible()) {
            return true;
        }
        for (const services::BannerViewState& view : Ads().views) {
            if (view.visible()) {
                return true;
            }
        }
        return false;
    }
    // The stage failed by a tap, its result banner asking for the bottom banner at once, and
    // the fail screen open.
    void OpenFailScreen() {
        DismissTalkAndArm();
        TapAndAwaitResult(kScriptPoint);
        Press("ResultLayer/Next");
        ASSERT_TRUE(Shown("FailLayer"));
        drive().RunFrames(2);
    }
    // The simulated ad layer's reports from the moment a case says.
    std::optional<AdReports> reports_;
};

TEST_F(StageBannersTest, LeavingTheStageScreenByAnyWayTakesEveryBannerDown) {
    struct Case {
        const char* what;
        double bannerLoadLatency;
        // Plays the stage up to the screen that is left, with a banner up.
        std::function<void()> playTo;
        // Leaves it.
        std::function<void()> leave;
        const char* nextScene;
    };
    const auto failScreen = [this] { OpenFailScreen(); };
    const auto resultBanner = [this] {
        DismissTalkAndArm();
        TapAndAwaitResult(kAnswerPoint);
        drive().RunFrames(2);
    };
    const auto backKey = [this] { drive().PressBack(); };
    const auto backButton = [this] { Press("BackToMenu"); };
    const Case cases[] = {
        {"the fail screen, by the back key", 0.0, failScreen, backKey, "MenuScene"},
        {"the fail screen, by the back button", 0.0, failScreen, backButton, "MenuScene"},
        {"the fail screen, by a retry", 0.0, failScreen, [this] { Press("FailLayer/Retry"); },
         "StageScene"},
        {"the result banner, by the back key", 0.0, resultBanner, backKey, "MenuScene"},
        {"a late centre popup over the clear screen, by the next stage", 1.0,
         [this] {
             DismissTalkAndArm();
             TapAndAwaitResult(kAnswerPoint, true);
             drive().RunSeconds(0.55);
             Press("ResultLayer/Next");
             ASSERT_TRUE(Shown("ClearLayer"));
             ASSERT_TRUE(drive().RunUntil([this] { return Shown("CentreLayer"); }, 2.0))
                 << "a popup that loads late may show over the clear screen";
         },
         [this] { LeaveClearScreen(); }, "StageScene"},
        {"a rewarded clear, by the next stage", 0.0,
         [this] {
             OpenFailScreen();
             Press("FailLayer/Ask");
             Press("FailLayer/Question/Yes");
             ASSERT_TRUE(drive().RunUntil([this] { return Shown("ClearLayer"); }, 6.0));
             // The clear screen itself hides the bottom banner; a banner shown over it now is
             // one that only leaving must take down.
             (void)AdManager::Instance().ShowBanner(services::BannerPosition::Bottom,
                                                    services::BannerType::MediumRectangle, nullptr);
             drive().RunFrames(2);
         },
         [this] { LeaveClearScreen(); }, "StageScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services::AdScript ads;
        ads.bannerLoadLatency = c.bannerLoadLatency;
        PlayStage(0, ads);
        c.playTo();
        ASSERT_TRUE(AnyBannerUp()) << "the case starts with a banner on the screen";
        c.leave();
        drive().RunFrames(1);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), c.nextScene);
        EXPECT_FALSE(AnyBannerUp());
        EXPECT_FALSE(Ads().banner.shown) << "not even waiting for its ad";
        drive().RunSeconds(2.0);  // loads still on their way arrive
        EXPECT_FALSE(AnyBannerUp());
    }
}

TEST_F(StageBannersTest, AStageScreenStartsWithNoBannerUp) {
    PlayStage(0);
    engine::SceneManager::LoadScene("MenuScene");
    drive().RunFrames(1);
    // Whatever the screen before left up (a spawner's banner, a banner that loaded late).
    (void)AdManager::Instance().ShowBanner(services::BannerPosition::Bottom,
                                           services::BannerType::MediumRectangle, nullptr);
    drive().RunFrames(2);
    ASSERT_TRUE(Ads().banner.visible());
    engine::SceneManager::LoadScene("StageScene");
    drive().RunFrames(2);
    EXPECT_FALSE(AnyBannerUp());
    EXPECT_TRUE(Shown("Bubble/Layer"));
}

// The popup's banner that fails to load never shows; the bottom banner it would have replaced
// comes back once, and only while the result banner is still open. A popup that did show asks
// for it as it closes, and the stage flow asks again.
TEST_F(StageBannersTest, AFailedCentreBannerBringsTheBottomBannerBackOnlyOverTheResultBanner) {
    struct Case {
        const char* what;
        bool fill;
        engine::Vector2 tap;
        // What the player does before the popup's banner has its answer (1.5 s after the tap,
        // 1 s after the result banner opened).
        std::function<void()> meanwhile;
        int bottomRequests;  // from the player's last step on
    };
    const auto nothing = [] {};
    const auto next = [this] {
        drive().RunSeconds(0.55);
        Press("ResultLayer/Next");
    };
    const Case cases[] = {
        {"failed while the result banner is open", false, kAnswerPoint, nothing, 1},
        {"failed after next, over the clear screen", false, kAnswerPoint, next, 0},
        {"failed after next, over the fail screen (which asked for its own)", false, kScriptPoint,
         next, 0},
        {"loaded, shown and closed", true, kAnswerPoint,
         [this] {
             ASSERT_TRUE(drive().RunUntil([this] { return Shown("CentreLayer"); }, 2.0));
             reports_->Clear();
             Press("CentreLayer/Close");
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services::AdScript ads;
        ads.bannerFill = c.fill;
        ads.bannerLoadLatency = 1.5;
        PlayStage(0, ads);
        DismissTalkAndArm();
        TapAndAwaitResult(c.tap, true);
        reports_.emplace();
        c.meanwhile();
        if (c.fill) {
            EXPECT_EQ(reports_->Count("ad banner show Bottom MediumRectangle"), c.bottomRequests);
            continue;
        }
        reports_->Clear();
        drive().RunSeconds(1.5);
        EXPECT_EQ(reports_->Count("ad view 1 load failed"), 1) << "the popup's banner failed";
        EXPECT_FALSE(Shown("CentreLayer"));
        EXPECT_EQ(reports_->Count("ad banner show Bottom MediumRectangle"), c.bottomRequests);
    }
    reports_.reset();
}

TEST_F(StageBannersTest, TheFailScreenAsksForItsOwnBottomBanner) {
    services::AdScript ads;
    ads.bannerLoadLatency = 5.0;  // the popup does not come before the fail screen
    PlayStage(0, ads);
    DismissTalkAndArm();
    // The centre popup chosen: the result banner asks for no bottom banner of its own.
    TapAndAwaitResult(kScriptPoint, true);
    AdReports reports;
    drive().RunSeconds(0.55);
    EXPECT_EQ(reports.Count("ad banner show"), 0);
    Press("ResultLayer/Next");
    ASSERT_TRUE(Shown("FailLayer"));
    EXPECT_EQ(reports.Count("ad banner show Bottom MediumRectangle"), 1);
    EXPECT_TRUE(Ads().banner.shown);
}

TEST_F(StageBannersTest, WithoutAClearEffectTheVerdictKeepsItsBannerAndLeavesNoEffectBehind) {
    content_.WriteTemplate("TouchEffect", R"({"name": "TouchEffect",
      "rect": {"sizeDelta": [120, 120]}, "components": [{"type": "Image"}]})");
    PlayStage(0);
    DismissTalkAndArm();
    TapAndAwaitResult(kAnswerPoint);
    drive().RunFrames(2);
    EXPECT_TRUE(Ads().banner.visible()) << "the result banner's bottom banner stays up";
    EXPECT_EQ(Effects(), 0u) << "an effect that cannot end itself is removed";
    Press("ResultLayer/Next");
    EXPECT_TRUE(Shown("ClearLayer"));
}

}  // namespace
}  // namespace game
