#pragma once

#include "engine/core/MathTypes.h"

namespace engine {

// What a pointer handler learns of the pointer, in screen pixels.
struct PointerEventData {
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where it went down
    // The pointer went farther from where it went down than the drag threshold at some point
    // of the press: the press was a drag or a swipe, not a tap on one spot.
    bool movedAway = false;
};

// A click target that also wants to know when a press on it begins (before the release that
// may click it).
class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;

protected:
    ~IPointerDownHandler() = default;
};

// A component that is clicked: pressed and released over the same raycast target. The event
// system looks for it on the hit graphic's object and then on its ancestors.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};

// A component that follows the pointer once a press on it (or below it) has moved farther than
// the drag threshold. A press that turns into a drag clicks nothing.
class IDragHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;

protected:
    ~IDragHandler() = default;
};

// A component that the mouse wheel scrolls: the event system gives each frame's wheel turn to
// the nearest one on the graphic under the wheel's point or above it. `notches` is the turn,
// y > 0 away from the user.
class IScrollHandler {
public:
    virtual void OnScroll(const PointerEventData& eventData, Vector2 notches) = 0;

protected:
    ~IScrollHandler() = default;
};

}  // namespace engine
