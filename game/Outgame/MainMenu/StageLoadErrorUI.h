#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"

namespace game {

// Shows its layer on the menu when the player was sent back because a stage's picture or mask
// could not be decoded; the layer's own controls close it.
class StageLoadErrorUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> _layer;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(StageLoadErrorUI, _layer)}; }

protected:
    void Start() override;
};

}  // namespace game
