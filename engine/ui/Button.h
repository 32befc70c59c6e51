#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// Raises onClick when clicked while interactable. It needs a raycast graphic on its object or
// below it to be hit. While a press on it is held over it, targetGraphic (when not set, the
// graphic on the button's own object) is tinted pressedColor; after the release the tint fades
// back over fadeDuration, so that a tap too quick to be drawn pressed still shows.
class Button : public Component, public IPointerClickHandler {
public:
    // A pressed button's tint: dark enough to show on the game's dark buttons.
    static constexpr Color kPressedColor{0.7f, 0.7f, 0.7f, 1.0f};

    Event<> onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color pressedColor = kPressedColor;
    float fadeDuration = 0.1f;  // seconds

    // Clicks the button from code: raises onClick when interactable, active and enabled.
    void Press();
    void OnPointerClick(const PointerEventData& eventData) override;

    // Told by the event system: a press on this button is held over it, or no longer is.
    void SetPressed(bool pressed);
    [[nodiscard]] bool isPressed() const { return pressed_; }
    // The graphic the pressed look tints; null when there is none.
    [[nodiscard]] Graphic* tintTarget() const;

protected:
    // Fades the tint back after a release.
    void Update() override;
    void OnDisable() override;

private:
    void ApplyTint();

    bool pressed_ = false;
    // 1: the full pressed tint, 0: none.
    float tint_ = 0.0f;
};

}  // namespace engine
