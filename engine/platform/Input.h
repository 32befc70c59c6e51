#pragma once

#include "engine/core/World.h"

namespace engine {

// The input of the running frame, as the backend polled it in frame step 1.
class Input {
public:
    // Fingers on the screen (a held mouse button counts as one).
    [[nodiscard]] static int touchCount() { return World::Current().input().touchCount; }
    // The back key (Escape on the desktop) went down in this frame.
    [[nodiscard]] static bool GetBackKeyDown() { return World::Current().input().backKeyDown; }
    [[nodiscard]] static Vector2 pointerPosition() {
        return World::Current().input().pointerPosition;
    }
};

}  // namespace engine
