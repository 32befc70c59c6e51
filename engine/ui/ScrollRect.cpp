#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

const RectTransform* ScrollRect::ViewRect() const {
    if (const RectTransform* v = viewport.get()) {
        return v;
    }
    return dynamic_cast<const RectTransform*>(&transform());
}

bool ScrollRect::GetBounds(Bounds& bounds) const {
    const RectTransform* c = content.get();
    const RectTransform* v = ViewRect();
    if (c == nullptr || v == nullptr) {
        return false;
    }
    const Rect cr = c->worldRect();
    const Rect vr = v->worldRect();
    bounds = {cr.yMin(), cr.yMax(), vr.yMin(), vr.yMax()};
    return true;
}

void ScrollRect::MoveContent(float worldDy) {
    if (worldDy == 0.0f) {
        return;
    }
    RectTransform* c = content.get();
    const Vector3 p = c->position();
    c->SetPosition({p.x, p.y + worldDy, p.z});
}

float ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!GetBounds(b) || b.range() <= 0.0f) {
        return 1.0f;
    }
    return (b.viewMin - b.contentMin) / b.range();
}

void ScrollRect::SetNormalizedPosition(float value) {
    Bounds b;
    if (!GetBounds(b)) {
        return;
    }
    if (b.range() <= 0.0f) {
        MoveContent(b.viewMax - b.contentMax);
        return;
    }
    const float n = std::clamp(value, 0.0f, 1.0f);
    MoveContent((b.viewMin - n * b.range()) - b.contentMin);
}

void ScrollRect::ClampContent() {
    Bounds b;
    if (!GetBounds(b)) {
        return;
    }
    if (b.range() <= 0.0f || b.contentMax < b.viewMax) {
        MoveContent(b.viewMax - b.contentMax);
    } else if (b.contentMin > b.viewMin) {
        MoveContent(b.viewMin - b.contentMin);
    }
}

void ScrollRect::Update() {
    ClampContent();
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    const RectTransform* c = content.get();
    if (!vertical || c == nullptr) {
        return;
    }
    dragging_ = true;
    dragStartContentY_ = c->position().y;
    // From the press, so that the content stays under the finger.
    dragStartPointerY_ = eventData.pressPosition.y;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!dragging_ || !content) {
        return;
    }
    const float target = dragStartContentY_ + (eventData.position.y - dragStartPointerY_);
    MoveContent(target - content->position().y);
    ClampContent();
}

void ScrollRect::OnEndDrag(const PointerEventData& /*eventData*/) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& /*eventData*/, Vector2 notches) {
    if (!vertical || !content || dragging_) {
        return;
    }
    // A turn away from the user brings the content above into view: the content moves down.
    MoveContent(-notches.y * scrollSensitivity);
    ClampContent();
}

}  // namespace engine
