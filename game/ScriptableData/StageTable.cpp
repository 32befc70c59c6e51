#include "game/ScriptableData/StageTable.h"

#include "engine/reflect/DataAsset.h"

namespace game {

bool StageTable::Check(engine::BindContext& ctx) const {
    for (std::size_t i = 0; i < stageDatas.size(); ++i) {
        if (!stageDatas[i]) {
            ctx.field = "stageDatas[" + std::to_string(i) + "]";
            return ctx.Fail("every entry must name a stage");
        }
    }
    return true;
}

}  // namespace game
