#pragma once

#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace game {

// How a UISizer sizes its rect from its parent's rect, keeping the reference aspect.
enum class SizerType : std::int32_t {
    freezeX = 0,  // width from the anchors, height from the width and the aspect
    freezeY = 1,  // height from the anchors, width from the height and the aspect
    Expend = 2,   // cover the parent: at least as large as it on both axes
    inside = 3,   // fit inside the parent: at most as large as it on both axes
};

}  // namespace game

HM_ENUM_NAMES(game::SizerType, "freezeX", "freezeY", "Expend", "inside");
