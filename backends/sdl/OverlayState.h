#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

// What the simulated platform services show over the game, for the desktop to draw as
// placeholder panels: ad banners, a full-screen interstitial, a rewarded video's countdown and
// the share dialog. The app fills it from the services each frame; presses on the panels go
// to the callbacks instead of the game (OverlayInput routes them, in the window and headless).
//
// Every rect is in screen pixels of the logical screen (1080 x 1920 by default), origin
// bottom-left, y up.
struct OverlayState {
    // The screen the default rects below are laid out for.
    static constexpr float kScreenWidth = 1080.0f;
    static constexpr float kScreenHeight = 1920.0f;

    struct Banner {
        Rect rect;
        bool visible = false;
        std::string label = "AD";
    };
    std::vector<Banner> banners;

    bool interstitialShowing = false;
    // Until it closes by itself; empty while it stays until closed.
    std::optional<double> interstitialSecondsLeft;
    Rect interstitialClose{kScreenWidth - 180.0f, kScreenHeight - 180.0f, 140.0f, 140.0f};

    bool rewardedShowing = false;
    double rewardedSecondsLeft = 0.0;
    Rect rewardedClose{kScreenWidth - 180.0f, kScreenHeight - 180.0f, 140.0f, 140.0f};

    bool shareShowing = false;
    std::string shareText;
    Rect sharePanel{90.0f, 460.0f, 900.0f, 1000.0f};
    Rect shareDismiss{340.0f, 500.0f, 400.0f, 140.0f};

    // Called on a click (a press and a release on the same control) in frame step 1.
    std::function<void(std::size_t banner)> onBannerClick;
    std::function<void()> onInterstitialClose;
    std::function<void()> onRewardedClose;
    std::function<void()> onShareDismiss;
    // A tap on a full-screen panel away from its close control: "interstitial", "rewarded
    // video" or "share dialog".
    std::function<void(const char* panel)> onPanelTap;

    // A panel that takes every press: an interstitial, a rewarded video or the share dialog.
    [[nodiscard]] bool modal() const {
        return interstitialShowing || rewardedShowing || shareShowing;
    }
};

}  // namespace engine
