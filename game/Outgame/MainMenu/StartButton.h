#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"

namespace game {

// Resumes the stage played last: selects it and opens the stage screen.
class StartButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(StartButton, _button)}; }

protected:
    void Awake() override;

private:
    void OnClick();
};

}  // namespace game
