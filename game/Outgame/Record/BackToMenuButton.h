#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"

namespace game {

// Opens the main menu when the button on its object is pressed.
class BackToMenuButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(BackToMenuButton, _button)}; }

protected:
    void Awake() override;

private:
    void BackToMenu();
};

}  // namespace game
