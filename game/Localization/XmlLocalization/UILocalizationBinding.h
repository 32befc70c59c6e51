#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/reflect/Field.h"
#include "game/Localization/XmlLocalization/LocalizedString.h"

namespace game {

// One label of the UI text table: its key (compared exactly) and its ten-language text.
struct UILocalizationBinding {
    std::optional<std::string> key;
    LocalizedString text;

    friend bool operator==(const UILocalizationBinding&, const UILocalizationBinding&) = default;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(UILocalizationBinding, key),
                          HM_FIELD(UILocalizationBinding, text)};
    }
};

}  // namespace game
