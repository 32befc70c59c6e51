#pragma once

#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace game {

// What a tap on a mask colour means.
enum class ClickEventType : std::int32_t {
    Clear = 0,   // the stage's answer
    Script = 1,  // not the answer: the stage fails as for a colour without event
};

}  // namespace game

HM_ENUM_NAMES(game::ClickEventType, "Clear", "Script");
