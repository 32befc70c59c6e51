#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void Button::Press() {
    if (interactable && isActiveAndEnabled()) {
        onClick.Raise();
    }
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    Press();
}

Graphic* Button::tintTarget() const {
    if (Graphic* target = targetGraphic.get()) {
        return target;
    }
    return GetComponent<Graphic>();
}

void Button::SetPressed(bool pressed) {
    pressed = pressed && interactable;
    if (pressed == pressed_) {
        return;
    }
    pressed_ = pressed;
    if (pressed_) {
        tint_ = 1.0f;
        ApplyTint();
    }
}

void Button::Update() {
    if (pressed_ || tint_ <= 0.0f) {
        return;
    }
    tint_ = fadeDuration > 0.0f ? std::max(0.0f, tint_ - Time::deltaTime() / fadeDuration) : 0.0f;
    ApplyTint();
}

void Button::OnDisable() {
    // A button hidden while pressed comes back in its normal look.
    pressed_ = false;
    tint_ = 0.0f;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* target = tintTarget();
    if (target == nullptr) {
        return;
    }
    const auto mix = [this](float pressed) { return 1.0f + (pressed - 1.0f) * tint_; };
    target->stateTint = {mix(pressedColor.r), mix(pressedColor.g), mix(pressedColor.b),
                         mix(pressedColor.a)};
}

}  // namespace engine
