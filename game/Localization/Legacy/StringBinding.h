#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/reflect/Field.h"
#include "game/Localization/Legacy/LegacyUse.h"
#include "game/Localization/Legacy/TableLocale.h"

namespace game {

HM_LEGACY_USE_BEGIN

// One text of a message in one table locale.
struct [[deprecated]] StringBinding {
    TableLocale locale = TableLocale::Korean;
    std::optional<std::string> text;  // absent and empty both show nothing

    friend bool operator==(const StringBinding&, const StringBinding&) = default;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(StringBinding, locale), HM_FIELD(StringBinding, text)};
    }
};

HM_LEGACY_USE_END

}  // namespace game
