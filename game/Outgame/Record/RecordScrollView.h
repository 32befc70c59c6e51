#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/layout/ObjectTemplate.h"
#include "engine/reflect/Field.h"

namespace game {

// Fills the record list once, when the screen opens: one copy of the button template per stage,
// in stage-table order, under the list's content.
class RecordScrollView : public engine::Component {
public:
    engine::Ref<engine::Transform> _contentLayerTransform;
    engine::ObjectTemplate _recordButtonPrefab;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(RecordScrollView, _contentLayerTransform),
                          HM_FIELD(RecordScrollView, _recordButtonPrefab)};
    }

protected:
    void Start() override;
};

}  // namespace game
