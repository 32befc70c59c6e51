#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Graphic.h"

namespace game {

// The stage screen's loading look: shows its layer while the stage's picture or mask is still
// on its way (downloading in the browser, decoding on the window's worker), with its label
// breathing slowly, and hides it for good once both are ready. A stage whose images are ready
// at once (every headless run) never shows it.
class StageLoadingUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> _layer;
    engine::Ref<engine::Graphic> _pulse;  // optional: fades in and out while the layer shows
    float _delay = 0.25f;                 // seconds of waiting before the layer shows at all

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(StageLoadingUI, _layer), HM_FIELD(StageLoadingUI, _pulse),
                          HM_FIELD(StageLoadingUI, _delay)};
    }

protected:
    void Start() override;
    void Update() override;

private:
    bool done_ = false;
    float waited_ = 0.0f;
};

}  // namespace game
