#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Scrolls `content` vertically inside the viewport by dragging. The content stays within its
// bounds: its top never comes below the viewport's top nor its bottom above the viewport's
// bottom; content shorter than the viewport sits at the top. A press on the content or on a
// raycast graphic of the scroll view starts the drag; put a RectMask2D on the viewport so that
// hidden content is neither drawn nor pressed. The mouse wheel scrolls it too: a notch away from
// the user shows content above.
class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object's own rect
    bool vertical = true;
    // Screen pixels the content moves for one notch of the wheel.
    float scrollSensitivity = 120.0f;

    // 1 with the content's top at the viewport's top, 0 with its bottom at the viewport's
    // bottom; 1 when the content is not taller than the viewport.
    [[nodiscard]] float normalizedPosition() const;
    void SetNormalizedPosition(float value);

    [[nodiscard]] bool isDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void OnScroll(const PointerEventData& eventData, Vector2 notches) override;

protected:
    // Keeps the content within bounds when its size or the viewport's changes.
    void Update() override;

private:
    // Vertical extents in world space (screen pixels).
    struct Bounds {
        float contentMin = 0.0f;
        float contentMax = 0.0f;
        float viewMin = 0.0f;
        float viewMax = 0.0f;
        [[nodiscard]] float range() const {
            return (contentMax - contentMin) - (viewMax - viewMin);
        }
    };

    [[nodiscard]] const RectTransform* ViewRect() const;
    [[nodiscard]] bool GetBounds(Bounds& bounds) const;
    void MoveContent(float worldDy);
    void ClampContent();

    bool dragging_ = false;
    float dragStartContentY_ = 0.0f;
    float dragStartPointerY_ = 0.0f;
};

}  // namespace engine
