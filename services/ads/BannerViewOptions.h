#pragma once

#include <string>

#include "engine/reflect/EnumNames.h"

namespace services {

// The size of a banner view of the banner-ad SDK, in density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;

    static constexpr AdSize Banner() { return {320, 50}; }
    static constexpr AdSize MediumRectangle() { return {300, 250}; }
    static constexpr AdSize Leaderboard() { return {728, 90}; }

    // "MediumRectangle" for a standard size, "WxH" for any other.
    [[nodiscard]] std::string Name() const;

    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// What a banner view is asked to load. The simulated SDK needs no targeting, so it is empty.
struct AdRequest {};

}  // namespace services

HM_ENUM_NAMES(services::AdPosition, "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft",
              "BottomRight", "Center");
