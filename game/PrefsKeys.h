#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/platform/PrefsStore.h"

namespace game {

// A key that the game keeps in the prefs store, with the type it reads it as; a value of any
// other type reads as the key's default.
struct PrefsKey {
    std::string_view name;
    engine::PrefType type;
};

// Every key the game reads or writes.
inline constexpr std::array<PrefsKey, 6> kPrefsKeys{{
    {"IsFirstPlay", engine::PrefType::Int},
    {"LastClearedStageIndex", engine::PrefType::Int},
    {"LastPlayedStageIndex", engine::PrefType::Int},
    {"localeIndex", engine::PrefType::Int},
    {"adCount", engine::PrefType::Int},
    {"LastVersion", engine::PrefType::String},
}};

[[nodiscard]] constexpr std::optional<engine::PrefType> PrefsKeyType(std::string_view key) {
    for (const PrefsKey& known : kPrefsKeys) {
        if (known.name == key) {
            return known.type;
        }
    }
    return std::nullopt;
}

}  // namespace game
