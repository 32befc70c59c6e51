#include "backends/overlay/OverlayInput.h"

#include <gtest/gtest.h>

#include <string>

#include "services/ads/BannerArea.h"

namespace engine::testing {
namespace {

// The panels that show, with callbacks that write what they were called for into `fired`.
OverlayState Panels(bool banner, bool interstitial, bool rewarded, bool share, std::string& fired) {
    OverlayState overlay;
    overlay.onBannerClick = [&fired](std::size_t i) { fired = "banner " + std::to_string(i); };
    overlay.onInterstitialClose = [&fired] { fired = "interstitial"; };
    overlay.onRewardedClose = [&fired] { fired = "rewarded"; };
    overlay.onShareDismiss = [&fired] { fired = "share"; };
    overlay.onPanelTap = [&fired](const char* panel) { fired = std::string("panel ") + panel; };
    if (banner) {
        overlay.banners.push_back({services::BottomBannerArea(), true, "AD"});
    }
    overlay.interstitialShowing = interstitial;
    overlay.rewardedShowing = rewarded;
    overlay.shareShowing = share;
    return overlay;
}

// Presses on the services' panels, as the window and headless runs route them.
TEST(OverlayInputTest, ClicksOnControlsReachTheirCallbacksAndPanelsSwallowPresses) {
    struct Case {
        const char* name;
        bool banner, interstitial, rewarded, share;
        Vector2 press, release;
        bool takesPress;
        const char* fired;  // "" for none
    };
    const Vector2 bannerPoint{540, 300};
    const Vector2 closePoint{970, 1810};
    const Vector2 dismissPoint{540, 570};
    const Vector2 elsewhere{540, 1200};
    const Case cases[] = {
        {"nothing shows", false, false, false, false, elsewhere, elsewhere, false, ""},
        {"banner click", true, false, false, false, bannerPoint, bannerPoint, true, "banner 0"},
        {"beside the banner", true, false, false, false, elsewhere, elsewhere, false, ""},
        {"banner press dragged off", true, false, false, false, bannerPoint, elsewhere, true, ""},
        {"interstitial close", false, true, false, false, closePoint, closePoint, true,
         "interstitial"},
        {"interstitial elsewhere", false, true, false, false, elsewhere, elsewhere, true,
         "panel interstitial"},
        {"rewarded close", false, false, true, false, closePoint, closePoint, true, "rewarded"},
        {"close pressed, released off", false, false, true, false, closePoint, elsewhere, true, ""},
        {"share dismiss", false, false, false, true, dismissPoint, dismissPoint, true, "share"},
        {"share over an interstitial", false, true, false, true, closePoint, closePoint, true,
         "panel share dialog"},
        {"modal over the banner", true, true, false, false, bannerPoint, bannerPoint, true,
         "panel interstitial"},
    };
    for (const Case& c : cases) {
        std::string fired;
        const OverlayState overlay = Panels(c.banner, c.interstitial, c.rewarded, c.share, fired);
        EXPECT_EQ(OverlayInput::Covers(overlay, c.press), c.takesPress) << c.name;
        OverlayInput input;
        EXPECT_EQ(input.HandlePointer(overlay, {PointerEvent::Kind::Press, c.press}), c.takesPress)
            << c.name;
        EXPECT_EQ(input.HandlePointer(overlay, {PointerEvent::Kind::Release, c.release}),
                  c.takesPress)
            << c.name << ": the release goes where the press went";
        EXPECT_EQ(fired, c.fired) << c.name;
        EXPECT_FALSE(input.capturing()) << c.name;
    }
}

// The back key is the topmost full-screen panel's, which it closes; with banners alone or
// nothing up, it is the game's.
TEST(OverlayInputTest, TheBackKeyClosesTheFullScreenPanelOnTop) {
    struct Case {
        const char* name;
        bool banner, interstitial, rewarded, share;
        bool taken;
        const char* fired;  // "" for none
    };
    const Case cases[] = {
        {"nothing shows", false, false, false, false, false, ""},
        {"a banner", true, false, false, false, false, ""},
        {"an interstitial", true, true, false, false, true, "interstitial"},
        {"a rewarded video", false, false, true, false, true, "rewarded"},
        {"the share dialog over an interstitial", false, true, false, true, true, "share"},
    };
    for (const Case& c : cases) {
        std::string fired;
        const OverlayState overlay = Panels(c.banner, c.interstitial, c.rewarded, c.share, fired);
        EXPECT_EQ(OverlayInput::HandleBack(overlay), c.taken) << c.name;
        EXPECT_EQ(fired, c.fired) << c.name;
    }
}

}  // namespace
}  // namespace engine::testing
