#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// Raises onClick when clicked while interactable. It needs a raycast graphic on its object or
// below it to be hit; targetGraphic names the one a renderer tints.
class Button : public Component, public IPointerClickHandler {
public:
    Event<> onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    // Clicks the button from code: raises onClick when interactable, active and enabled.
    void Press();
    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine
