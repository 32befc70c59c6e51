#include "backends/headless/HeadlessBackend.h"

namespace engine {

double HeadlessBackend::BeginFrame(InputState& input) {
    input.touchCount = next_.touchCount;
    input.pointerPosition = next_.pointerPosition;
    input.backKeyDown = next_.backKeyDown;
    input.scrollDelta = next_.scrollDelta;
    input.scrollPosition = next_.scrollPosition;
    for (std::size_t i = 0; i < next_.pointerEventCount; ++i) {
        input.AddPointerEvent(next_.pointerEvents[i]);
    }
    next_.ClearFrameEvents();
    return step_;
}

void HeadlessBackend::Draw(World& world) {
    if (drawHook_) {
        drawHook_(world);
    }
}

}  // namespace engine
