#pragma once

#include <cstdint>

#include "engine/reflect/EnumNames.h"
#include "game/Localization/Legacy/LegacyUse.h"

namespace game {

// The framework's string tables: UIText is "UITextTable", CharacterName is "CharacterName".
enum class [[deprecated]] StringTable : std::int32_t{
    UIText = 0,
    CharacterName = 1,
};

}  // namespace game

HM_LEGACY_USE_BEGIN
HM_ENUM_NAMES(game::StringTable, "UIText", "CharacterName");
HM_LEGACY_USE_END
