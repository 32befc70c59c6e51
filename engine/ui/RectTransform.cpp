#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

RectTransform* RectTransform::parentRectTransform() const {
    return dynamic_cast<RectTransform*>(parent());
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = parentRectTransform();
    return p != nullptr ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
    const Rect p = ParentRect();
    const float w = (anchorMax.x - anchorMin.x) * p.width + sizeDelta.x;
    const float h = (anchorMax.y - anchorMin.y) * p.height + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Vector3 RectTransform::localPosition() const {
    const Rect p = ParentRect();
    const float refX = p.x + Lerp(anchorMin.x, anchorMax.x, pivot.x) * p.width;
    const float refY = p.y + Lerp(anchorMin.y, anchorMax.y, pivot.y) * p.height;
    return {refX + anchoredPosition.x, refY + anchoredPosition.y, z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    const Rect p = ParentRect();
    const float refX = p.x + Lerp(anchorMin.x, anchorMax.x, pivot.x) * p.width;
    const float refY = p.y + Lerp(anchorMin.y, anchorMax.y, pivot.y) * p.height;
    anchoredPosition = {position.x - refX, position.y - refY};
    z = position.z;
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1.0f - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1.0f - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 d = offset - offsetMin();
    sizeDelta = sizeDelta - d;
    anchoredPosition = {anchoredPosition.x + d.x * (1.0f - pivot.x),
                        anchoredPosition.y + d.y * (1.0f - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 d = offset - offsetMax();
    sizeDelta = sizeDelta + d;
    anchoredPosition = {anchoredPosition.x + d.x * pivot.x, anchoredPosition.y + d.y * pivot.y};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    const Rect r = rect();
    const Vector3 origin = position();
    const Vector3 scale = lossyScale();
    auto world = [&](float x, float y) {
        return Vector3{origin.x + scale.x * x, origin.y + scale.y * y, origin.z};
    };
    corners[0] = world(r.xMin(), r.yMin());
    corners[1] = world(r.xMin(), r.yMax());
    corners[2] = world(r.xMax(), r.yMax());
    corners[3] = world(r.xMax(), r.yMin());
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // A negative scale mirrors the corners; the rectangle still spans them.
    const float x0 = std::min(c[0].x, c[2].x);
    const float x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y);
    const float y1 = std::max(c[0].y, c[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                       Vector2 screenPoint, Vector2& localPoint) {
    const Vector3 local = rect.InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    localPoint = {local.x, local.y};
    return true;
}

}  // namespace engine
