#pragma once

#include <cstddef>

#include "backends/sdl/OverlayState.h"
#include "engine/core/InputState.h"

namespace engine {

// Where presses on the simulated services' panels go, the same in the window and in a headless
// run: a press on a panel is the overlay's (the game never sees it, nor the release that ends
// it), and a press and release on the same control call its callback. While an interstitial, a
// rewarded video or the share dialog shows, every press is the overlay's. Needs no display.
class OverlayInput {
public:
    enum class Control {
        None,
        Panel,  // a full-screen panel away from its close control
        Banner,
        InterstitialClose,
        RewardedClose,
        ShareDismiss,
    };

    // True when the event is the overlay's and must not reach the game.
    bool HandlePointer(const OverlayState& state, const PointerEvent& event);
    // The back key while a full-screen panel shows is the panel's, as on a phone where the ad
    // or the share sheet is in front of the game: it closes the panel as its close control does.
    // True when it was the overlay's and must not reach the game.
    static bool HandleBack(const OverlayState& state);
    // A press on the overlay is held.
    [[nodiscard]] bool capturing() const { return pressed_ != Control::None; }

    // What is at a screen point, topmost first: the share dialog, a rewarded video, an
    // interstitial, then the banners (the latest on top). `banner` gets the banner's index.
    [[nodiscard]] static Control ControlAt(const OverlayState& state, Vector2 point,
                                           std::size_t& banner);
    // Whether a tap at the point would go to the overlay rather than the game.
    [[nodiscard]] static bool Covers(const OverlayState& state, Vector2 point);

private:
    static void Fire(const OverlayState& state, Control control, std::size_t banner);

    Control pressed_ = Control::None;
    std::size_t pressedBanner_ = 0;
};

}  // namespace engine
