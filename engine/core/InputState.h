#pragma once

#include <array>
#include <cstddef>

#include "engine/core/MathTypes.h"

namespace engine {

struct PointerEvent {
    // Cancel: another finger took the pointer over; the press it held ends without a click.
    enum class Kind : unsigned char { Press, Release, Cancel };
    Kind kind = Kind::Press;
    Vector2 position;  // screen pixels, origin bottom-left, y up
    // Of a press: the presses in a row at about one spot within the platform's double-click
    // time, as the platform counts them (2 for the second press of a double click).
    int clicks = 1;
    // Of a press, set by the frame loop: it continues a multiple click whose previous press
    // was made on another screen, so it is nobody's deliberate press on this one.
    bool fromOtherScreen = false;
};

// What the backend polled for this frame (frame step 1).
struct InputState {
    static constexpr std::size_t kMaxPointerEvents = 16;

    int touchCount = 0;
    bool backKeyDown = false;  // went down in this frame
    Vector2 pointerPosition;
    // The mouse wheel in this frame: notches turned (y > 0 away from the user) over a point.
    Vector2 scrollDelta;
    Vector2 scrollPosition;
    std::array<PointerEvent, kMaxPointerEvents> pointerEvents{};
    std::size_t pointerEventCount = 0;

    void AddPointerEvent(PointerEvent event) {
        if (pointerEventCount < kMaxPointerEvents) {
            pointerEvents[pointerEventCount++] = event;
        }
    }
    void ClearFrameEvents() {
        backKeyDown = false;
        pointerEventCount = 0;
        scrollDelta = {};
    }
};

}  // namespace engine
