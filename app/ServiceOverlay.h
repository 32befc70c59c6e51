#pragma once

#include "backends/sdl/OverlayState.h"
#include "services/ads/AdState.h"
#include "services/share/ShareRequest.h"

#include <optional>

namespace app {

// Keeps the desktop's service panels in step with the simulated services: the ad-mediation
// layer's banner and the banner views where the game placed them, the interstitial, the
// rewarded video's countdown and the share dialog; the panels' close controls act on the
// simulations as a player's would, and every tap the panels take is logged.
class ServiceOverlay {
public:
    ServiceOverlay();

    // Reads the services' state now; called before each frame.
    void Update();
    [[nodiscard]] engine::OverlayState& state() { return state_; }

    // The panels for a given state (without the callbacks).
    static void Fill(const services::AdState& ads,
                     const std::optional<services::ShareRequest>& share,
                     engine::OverlayState& state);
    // The panels the services show now (without the callbacks).
    static void Capture(engine::OverlayState& state);
    // Whether a tap at a screen point would go to one of the panels the services show now
    // rather than to the game.
    [[nodiscard]] static bool Covers(engine::Vector2 point);

private:
    engine::OverlayState state_;
};

}  // namespace app
