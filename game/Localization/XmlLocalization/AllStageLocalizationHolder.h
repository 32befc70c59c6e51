#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/reflect/Field.h"
#include "game/ScriptableData/StageTable.h"

namespace game {

// The data asset for the batch translation of every stage's texts.
class AllStageLocalizationHolder {
public:
    std::optional<std::string> path = std::string("LocalizationTempFiles\\");
    static constexpr const char* key = "stageLocalization";
    std::shared_ptr<game::StageTable> StageTable;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(AllStageLocalizationHolder, path),
                          HM_FIELD(AllStageLocalizationHolder, StageTable)};
    }
};

}  // namespace game
