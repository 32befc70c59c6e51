#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (interactable && isActiveAndEnabled()) {
        onClick.Raise();
    }
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    Press();
}

}  // namespace engine
