#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/reflect/Field.h"
#include "game/Localization/Legacy/LegacyUse.h"
#include "game/Localization/Legacy/StringBinding.h"

namespace game {

HM_LEGACY_USE_BEGIN

// The texts of one message, one binding per table locale.
struct [[deprecated]] TableLocalizedString {
    std::vector<StringBinding> bindigs;

    // The text of the first binding whose locale is the current table locale (the current
    // locale is asked again for every binding examined); "LocalizedString Error" when none
    // matches or there are no bindings. An absent text gives the empty text. The reference
    // stays valid while the record is unchanged, so that a per-frame caller copies nothing.
    [[nodiscard]] const std::string& ToString() const;

    friend bool operator==(const TableLocalizedString&, const TableLocalizedString&) = default;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(TableLocalizedString, bindigs)}; }
};

HM_LEGACY_USE_END

}  // namespace game
