#pragma once

#include <tuple>

#include "engine/reflect/Field.h"
#include "game/Localization/XmlLocalization/LocalizedString.h"

namespace game {

// The two texts of one stage, for the translators' export.
struct StageTextData {
    LocalizedString stageName;
    LocalizedString clearScript;

    friend bool operator==(const StageTextData&, const StageTextData&) = default;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(StageTextData, stageName), HM_FIELD(StageTextData, clearScript)};
    }
};

}  // namespace game
