#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <class Handler>
Component* FindHandler(const Graphic& graphic) {
    for (const GameObject* o = &graphic.gameObject(); o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (dynamic_cast<Handler*>(c.get()) != nullptr && c->isActiveAndEnabled()) {
                return c.get();
            }
        }
    }
    return nullptr;
}

bool ClippedAway(const GameObject& object, Vector2 point) {
    const auto* mask = object.GetComponent<RectMask2D>();
    if (mask == nullptr || !mask->enabled()) {
        return false;
    }
    const auto* rt = dynamic_cast<const RectTransform*>(&object.transform());
    return rt != nullptr && !rt->worldRect().Contains(point);
}

}  // namespace

Component* EventSystem::FindClickHandler(const Graphic& graphic) {
    return FindHandler<IPointerClickHandler>(graphic);
}

Component* EventSystem::FindDragHandler(const Graphic& graphic) {
    return FindHandler<IDragHandler>(graphic);
}

Component* EventSystem::FindScrollHandler(const Graphic& graphic) {
    return FindHandler<IScrollHandler>(graphic);
}

void EventSystem::RaycastTree(const GameObject& object, Vector2 point, Graphic*& top) {
    if (!object.activeInHierarchy() || object.destroyPending() || ClippedAway(object, point)) {
        return;
    }
    for (const auto& c : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (graphic != nullptr && graphic->raycastTarget && graphic->Raycast(point)) {
            top = graphic;  // later in tree order is drawn over earlier
        }
    }
    for (const auto& child : object.children()) {
        RaycastTree(*child, point, top);
    }
}

void EventSystem::FindCanvases(GameObject& object, Vector2 point, Hit& best) {
    if (!object.activeInHierarchy() || object.destroyPending()) {
        return;
    }
    if (auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr) {
        if (!canvas->enabled()) {
            return;
        }
        // A screen resized this frame is seen before its canvas's own Update.
        canvas->Refresh();
        Graphic* top = nullptr;
        RaycastTree(object, point, top);
        if (top != nullptr &&
            (best.graphic == nullptr || canvas->sortingOrder >= best.sortingOrder)) {
            best.graphic = top;
            best.sortingOrder = canvas->sortingOrder;
        }
        return;
    }
    for (const auto& child : object.children()) {
        FindCanvases(*child, point, best);
    }
}

void EventSystem::RaycastScene(const Scene& scene, Vector2 point, Hit& best) {
    for (const auto& root : scene.roots()) {
        FindCanvases(*root, point, best);
    }
}

Graphic* EventSystem::RaycastTopmost(Vector2 screenPoint) const {
    World& world = World::Current();
    Hit best;
    RaycastScene(world.activeScene(), screenPoint, best);
    RaycastScene(world.persistentScene(), screenPoint, best);
    return best.graphic;
}

void EventSystem::Dispatch(const InputState& input) {
    for (std::size_t i = 0; i < input.pointerEventCount; ++i) {
        const PointerEvent& event = input.pointerEvents[i];
        switch (event.kind) {
            case PointerEvent::Kind::Press:
                OnPress(event);
                break;
            case PointerEvent::Kind::Release:
                OnRelease(event.position);
                break;
            case PointerEvent::Kind::Cancel:
                OnCancel(event.position);
                break;
        }
    }
    if (pressed_ && input.touchCount > 0) {
        FollowPointer(input.pointerPosition);
    }
    if (input.scrollDelta.x != 0.0f || input.scrollDelta.y != 0.0f) {
        Scroll(input.scrollPosition, input.scrollDelta);
    }
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) const {
    Graphic* hit = RaycastTopmost(position);
    Component* target = hit != nullptr ? FindScrollHandler(*hit) : nullptr;
    if (auto* handler = dynamic_cast<IScrollHandler*>(target)) {
        handler->OnScroll({position, position}, delta);
    }
}

void EventSystem::ShowPressed(bool pressed) {
    if (auto* button = dynamic_cast<Button*>(clickTarget_.get())) {
        button->SetPressed(pressed);
    }
}

void EventSystem::OnPress(const PointerEvent& event) {
    const Vector2 position = event.position;
    if (dragging_) {
        EndDrag(position);
    }
    ShowPressed(false);  // a press never released (the backend lost it) lets go of its button
    Graphic* hit = RaycastTopmost(position);
    pressed_ = true;
    dragging_ = false;
    movedAway_ = false;
    pressPosition_ = position;
    Component* target = hit != nullptr ? FindClickHandler(*hit) : nullptr;
    const bool stray =
        event.fromOtherScreen || (event.clicks > 1 && target != lastPressTarget_.get());
    lastPressTarget_ = target;
    if (stray) {
        clickTarget_ = nullptr;
        dragTarget_ = nullptr;
        return;
    }
    clickTarget_ = target;
    dragTarget_ = hit != nullptr ? FindDragHandler(*hit) : nullptr;
    ShowPressed(true);
    if (auto* handler = dynamic_cast<IPointerDownHandler*>(target)) {
        handler->OnPointerDown({position, position, false});
    }
}

void EventSystem::OnCancel(Vector2 position) {
    if (dragging_) {
        EndDrag(position);
    }
    ShowPressed(false);
    pressed_ = false;
    clickTarget_ = nullptr;
    dragTarget_ = nullptr;
}

void EventSystem::OnRelease(Vector2 position) {
    if (!pressed_) {
        return;
    }
    FollowPointer(position);
    pressed_ = false;
    if (dragging_) {
        EndDrag(position);
        return;
    }
    ShowPressed(false);
    Component* pressedOn = clickTarget_.get();
    clickTarget_ = nullptr;
    dragTarget_ = nullptr;
    if (pressedOn == nullptr) {
        return;
    }
    Graphic* hit = RaycastTopmost(position);
    if (hit == nullptr || FindClickHandler(*hit) != pressedOn) {
        return;
    }
    if (auto* handler = dynamic_cast<IPointerClickHandler*>(pressedOn)) {
        handler->OnPointerClick({position, pressPosition_, movedAway_});
    }
}

void EventSystem::FollowPointer(Vector2 position) {
    const float mx = position.x - pressPosition_.x;
    const float my = position.y - pressPosition_.y;
    if (std::sqrt(mx * mx + my * my) > dragThreshold) {
        movedAway_ = true;
    }
    if (clickTarget_ && !dragging_) {
        // Pressed only while over it: a release elsewhere would click nothing.
        Graphic* over = RaycastTopmost(position);
        ShowPressed(over != nullptr && FindClickHandler(*over) == clickTarget_.get());
    }
    Component* target = dragTarget_.get();
    auto* handler = dynamic_cast<IDragHandler*>(target);
    if (handler == nullptr || !target->isActiveAndEnabled()) {
        return;  // nothing to drag, or it went away: a drag already begun still clicks nothing
    }
    const PointerEventData data{position, pressPosition_, movedAway_};
    if (!dragging_) {
        const float dx = position.x - pressPosition_.x;
        const float dy = position.y - pressPosition_.y;
        if (std::sqrt(dx * dx + dy * dy) < dragThreshold) {
            return;
        }
        dragging_ = true;
        ShowPressed(false);  // a drag is no press of the button under it
        handler->OnBeginDrag(data);
    }
    handler->OnDrag(data);
}

void EventSystem::EndDrag(Vector2 position) {
    ShowPressed(false);
    dragging_ = false;
    Component* target = dragTarget_.get();
    dragTarget_ = nullptr;
    clickTarget_ = nullptr;
    if (auto* handler = dynamic_cast<IDragHandler*>(target)) {
        handler->OnEndDrag({position, pressPosition_, movedAway_});
    }
}

}  // namespace engine
