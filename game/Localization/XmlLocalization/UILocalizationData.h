#pragma once

#include <string_view>
#include <tuple>
#include <vector>

#include "engine/reflect/Field.h"
#include "game/Localization/XmlLocalization/UILocalizationBinding.h"

namespace game {

// The UI text table, in authored order.
struct UILocalizationData {
    std::vector<UILocalizationBinding> localzationBindings;

    // A copy of the text of the first binding whose key equals `key` (exact, case-sensitive; an
    // absent key is the empty key), or of LocalizedString::ErrorString() when none does.
    [[nodiscard]] LocalizedString GetStringByKey(std::string_view key) const;
    // The text of the first binding whose key equals `key`, or null when none does: for the
    // callers that have a text of their own to show instead of the error record.
    [[nodiscard]] const LocalizedString* FindByKey(std::string_view key) const;

    friend bool operator==(const UILocalizationData&, const UILocalizationData&) = default;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(UILocalizationData, localzationBindings)};
    }
};

}  // namespace game
