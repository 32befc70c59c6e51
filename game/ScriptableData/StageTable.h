#pragma once

#include <memory>
#include <tuple>
#include <vector>

#include "engine/reflect/Field.h"
#include "game/ScriptableData/StageData.h"

namespace game {

// Every stage in play order; a stage's position is its stage index.
class StageTable {
public:
    std::vector<std::shared_ptr<StageData>> stageDatas;

    // Load-time check: every stage entry names a stage.
    bool Check(engine::BindContext& ctx) const;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(StageTable, stageDatas)}; }
};

}  // namespace game
