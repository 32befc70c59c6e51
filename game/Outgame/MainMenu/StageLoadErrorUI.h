#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"

namespace game {

// Shows its layer on the menu when the player was sent back because a stage's picture or mask
// could not be decoded, or could not be downloaded (the browser): then the layer's
// `_downloadMessage` shows in place of its `_message`, when both are set. The layer's own
// controls close it.
class StageLoadErrorUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> _layer;
    engine::Ref<engine::GameObject> _message;
    engine::Ref<engine::GameObject> _downloadMessage;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(StageLoadErrorUI, _layer), HM_FIELD(StageLoadErrorUI, _message),
                          HM_FIELD(StageLoadErrorUI, _downloadMessage)};
    }

protected:
    void Start() override;
};

}  // namespace game
