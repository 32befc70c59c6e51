#pragma once

#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace game {

// The ten built-in languages; the number is what "localeIndex" stores.
enum class Locale : std::int32_t {
    Korean = 0,
    English = 1,
    Japanese = 2,
    German = 3,
    Spanish = 4,
    Indonesian = 5,
    ChineseSimplified = 6,
    ChineseTraditional = 7,
    Portuguese = 8,
    French = 9,
};

}  // namespace game

HM_ENUM_NAMES(game::Locale, "Korean", "English", "Japanese", "German", "Spanish", "Indonesian",
              "ChineseSimplified", "ChineseTraditional", "Portuguese", "French");
