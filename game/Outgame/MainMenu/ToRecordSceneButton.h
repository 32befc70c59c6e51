#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"

namespace game {

// Opens the record screen when the button on its object is pressed.
class ToRecordSceneButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(ToRecordSceneButton, _button)}; }

protected:
    void Awake() override;

private:
    void OnClick();
};

}  // namespace game
