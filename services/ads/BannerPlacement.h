#pragma once

#include "engine/reflect/EnumNames.h"

namespace services {

// Where the ad-mediation layer places its banner on the screen.
enum class BannerPosition { TopLeft, Top, TopRight, Centered, BottomLeft, Bottom, BottomRight };

// The size class of the ad-mediation layer's banner.
enum class BannerType { Banner, MediumRectangle, Leaderboard };

}  // namespace services

// Layout data names these values.
HM_ENUM_NAMES(services::BannerPosition, "TopLeft", "Top", "TopRight", "Centered", "BottomLeft",
              "Bottom", "BottomRight");
HM_ENUM_NAMES(services::BannerType, "Banner", "MediumRectangle", "Leaderboard");
