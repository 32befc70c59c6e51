#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/reflect/Field.h"
#include "game/Localization/XmlLocalization/UILocalizationData.h"

namespace game {

// The data asset "UILocalization": the UI text table, with where its translator export goes.
class UILocalzationHolder {
public:
    // Folder of the export files, relative to the app's resource folder; the trailing backslash
    // belongs to the authored text.
    std::optional<std::string> path = std::string("LocalizationTempFiles\\");
    UILocalizationData uiTextLocalization;
    // File name of the export.
    static constexpr const char* key = "uiLocalization";

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(UILocalzationHolder, path),
                          HM_FIELD(UILocalzationHolder, uiTextLocalization)};
    }
};

}  // namespace game
