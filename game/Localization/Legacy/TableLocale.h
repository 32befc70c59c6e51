#pragma once

#include <cstdint>

#include "engine/reflect/EnumNames.h"
#include "game/Localization/Legacy/LegacyUse.h"

namespace game {

// The three locales of the string tables. The number is also the position in the framework's
// list of available locales and the value stored under "localeIndex" (the same numbers as the
// first three built-in locales).
enum class [[deprecated]] TableLocale : std::int32_t{
    Korean = 0,
    English = 1,
    Japanese = 2,
};

}  // namespace game

HM_LEGACY_USE_BEGIN
HM_ENUM_NAMES(game::TableLocale, "Korean", "English", "Japanese");
HM_LEGACY_USE_END
