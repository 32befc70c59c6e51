#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class Scene;

// Delivers the frame's pointer events to the UI (install it with World::SetPointerDispatcher).
//
// A press finds the topmost raycast target under the pointer: among the canvases of the active
// and the persistent screen, the one with the highest sortingOrder (on a tie, the later one, the
// persistent screen last); within a canvas, the graphic latest in depth-first tree order. Its
// click target is the nearest active, enabled IPointerClickHandler on the graphic's object or
// an ancestor. A release over the same target clicks it; a release elsewhere clicks nothing. A
// press that moves farther than dragThreshold over an IDragHandler becomes a drag of that
// handler instead, and clicks nothing. A Button pressed this way shows its pressed look while
// the pointer holds it and stays over it. The frame's wheel turn goes to the nearest active,
// enabled IScrollHandler on the graphic under the wheel's point or above it. Dispatching
// allocates nothing.
//
// A click target that is also an IPointerDownHandler hears of its press when it begins. A press
// that is the second (or later) of a multiple click whose previous press went to another click
// target, or was made on another screen, presses nothing: it is the tail of an action the
// player made elsewhere. A cancelled press (another finger took the pointer) clicks nothing.
// The click reports whether the pointer went farther than dragThreshold during the press.
class EventSystem final : public PointerDispatcher {
public:
    float dragThreshold = 10.0f;  // pixels

    void Dispatch(const InputState& input) override;

    // The topmost raycast graphic under a screen point, or null.
    [[nodiscard]] Graphic* RaycastTopmost(Vector2 screenPoint) const;
    // The component that a click on `graphic` goes to, or null.
    [[nodiscard]] static Component* FindClickHandler(const Graphic& graphic);
    [[nodiscard]] static Component* FindDragHandler(const Graphic& graphic);
    [[nodiscard]] static Component* FindScrollHandler(const Graphic& graphic);

    [[nodiscard]] bool isPressed() const { return pressed_; }
    [[nodiscard]] bool isDragging() const { return dragging_; }

private:
    struct Hit {
        Graphic* graphic = nullptr;
        int sortingOrder = 0;
    };

    void OnPress(const PointerEvent& event);
    void OnRelease(Vector2 position);
    void OnCancel(Vector2 position);
    void FollowPointer(Vector2 position);
    void EndDrag(Vector2 position);
    void Scroll(Vector2 position, Vector2 delta) const;
    // The pressed look of the button being pressed, if the click target is one.
    void ShowPressed(bool pressed);

    static void RaycastScene(const Scene& scene, Vector2 point, Hit& best);
    static void FindCanvases(GameObject& object, Vector2 point, Hit& best);
    static void RaycastTree(const GameObject& object, Vector2 point, Graphic*& top);

    bool pressed_ = false;
    bool dragging_ = false;
    bool movedAway_ = false;
    Vector2 pressPosition_;
    // The click target of the last press, for the next press of a multiple click.
    Ref<Component> lastPressTarget_;
    Ref<Component> clickTarget_;
    Ref<Component> dragTarget_;
};

}  // namespace engine
