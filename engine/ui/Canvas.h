#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class RectTransform;

// The root of a screen's UI, drawn over the screen without a camera: world units are screen
// pixels. A root canvas scales its content from the reference resolution to the screen by
// matching width and height in log space (match 0 = width only, 1 = height only), so its rect
// is the screen in reference units, centred on the screen. A canvas below another canvas is
// part of that canvas and is not scaled.
class Canvas : public Component {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // higher is drawn, and hit, on top

    [[nodiscard]] float scaleFactor() const { return scaleFactor_; }
    // A canvas with no canvas above it.
    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] RectTransform* rectTransform() const;

    // Re-applies the scaler when the screen size differs from the one last applied.
    void Refresh();
    // Applies the scaler now.
    void Apply();

    // The scale that maps `reference` onto `screen`.
    [[nodiscard]] static float ScaleFor(Vector2 screen, Vector2 reference, float match);

protected:
    void Awake() override;
    void Update() override;

private:
    float scaleFactor_ = 1.0f;
    int appliedWidth_ = 0;
    int appliedHeight_ = 0;
    bool reportedMissingRect_ = false;
};

}  // namespace engine
