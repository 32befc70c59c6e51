#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"

namespace game {

// Shows its screen's network error layer when the connection is lost while the screen is open.
class NetworkErrorUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> _layer;

    void OnDisconnect();

    static constexpr auto Fields() { return std::tuple{HM_FIELD(NetworkErrorUI, _layer)}; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::EventToken token_;
};

}  // namespace game
