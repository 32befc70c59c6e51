#pragma once

#include "engine/core/MathTypes.h"
#include "services/ads/BannerViewOptions.h"

namespace services {

// Where banner ads sit on the game's screen, in pixels of its 1080 x 1920 logical screen
// (origin bottom-left, y up). The desktop's ad panels, the content checker's keep-clear rule for
// answers and the generator's tests all read these.
inline constexpr float kAdScreenWidth = 1080.0f;
inline constexpr float kAdScreenHeight = 1920.0f;
// Screen pixels per density-independent pixel of an ad size: the 1080-pixel-wide screen is
// 360 dp wide, so a 300 dp medium rectangle is 900 pixels wide.
inline constexpr float kPixelsPerDp = 3.0f;

// An ad size in screen pixels at that scale.
[[nodiscard]] constexpr engine::Vector2 AdPixelSize(AdSize size) {
    return {static_cast<float>(size.width) * kPixelsPerDp,
            static_cast<float>(size.height) * kPixelsPerDp};
}

// A medium rectangle centred horizontally on the bottom edge: the banner the menu, the result
// screens and a stage's other screens show.
[[nodiscard]] constexpr engine::Rect BottomBannerArea() {
    const engine::Vector2 size = AdPixelSize(AdSize::MediumRectangle());
    return {(kAdScreenWidth - size.x) * 0.5f, 0.0f, size.x, size.y};
}

// A medium rectangle in the middle of the screen: the centre banner of a stage's result.
[[nodiscard]] constexpr engine::Rect CenterBannerArea() {
    const engine::Vector2 size = AdPixelSize(AdSize::MediumRectangle());
    return {(kAdScreenWidth - size.x) * 0.5f, (kAdScreenHeight - size.y) * 0.5f, size.x, size.y};
}

}  // namespace services
