#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace game {

// The button on the component's own object, as the menu controls take it when created; null,
// with an error naming the object and the component, when the object has none.
[[nodiscard]] engine::Button* OwnButton(const engine::Component& owner);

}  // namespace game
