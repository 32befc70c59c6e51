#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws over its object's rect. A graphic with raycastTarget set catches
// pointer presses inside its rect (and so blocks whatever lies below it).
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplies `color` when drawn: a button's pressed look tints its target graphic here, so
    // the authored colour is left as it is.
    Color stateTint = Color::White();

    // The colour to draw with: `color` times `stateTint`.
    [[nodiscard]] Color tintedColor() const {
        return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
                color.a * stateTint.a};
    }

    // Active and enabled, on an object with a RectTransform whose world rect holds the point.
    [[nodiscard]] virtual bool Raycast(Vector2 screenPoint) const;

    // Null when the object has a plain Transform (such a graphic is neither drawn nor hit).
    [[nodiscard]] RectTransform* rectTransform() const;
    // The nearest canvas on this object or above it.
    [[nodiscard]] Canvas* canvas() const;
};

}  // namespace engine
