#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"

namespace engine {

// The transform of a UI object: a rectangle placed inside its parent's rectangle by anchors (in
// 0..1 of the parent rectangle), a pivot (in 0..1 of its own rectangle), a size delta (its size
// beyond the anchors' span) and an anchored position (of the pivot, from the anchors' reference
// point). Nothing is cached: every value is computed from the tree when read, so a change
// anywhere above is seen at once.
class RectTransform : public Transform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta;
    Vector2 anchoredPosition;
    float z = 0.0f;  // the local z, which anchors do not touch

    // The rectangle in this object's local space: the pivot is the origin.
    [[nodiscard]] Rect rect() const;
    [[nodiscard]] float width() const { return rect().width; }
    [[nodiscard]] float height() const { return rect().height; }

    // The pivot's position in the parent's local space.
    [[nodiscard]] Vector3 localPosition() const override;
    // Sets the anchored position (and z) so that the pivot lands on `position`.
    void SetLocalPosition(Vector3 position) override;

    // The lower-left (upper-right) corner relative to the lower-left (upper-right) anchor.
    [[nodiscard]] Vector2 offsetMin() const;
    [[nodiscard]] Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // Lower-left, upper-left, upper-right, lower-right corner, in world space.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // The axis-aligned rectangle that the corners span, in world space (screen pixels).
    [[nodiscard]] Rect worldRect() const;

    // The parent's RectTransform, or null when the parent has a plain Transform or none.
    [[nodiscard]] RectTransform* parentRectTransform() const;

    // The local point of `rect` under a screen point. Screens are drawn without a camera, so
    // this is the inverse of TransformPoint and always succeeds.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint);

private:
    // The parent's rectangle in its local space; zero-size at the parent's origin when the
    // parent is no RectTransform.
    [[nodiscard]] Rect ParentRect() const;
};

}  // namespace engine
