#include "backends/headless/HeadlessBackend.h"

#include <algorithm>

namespace engine {

double HeadlessBackend::BeginFrame(InputState& input) {
    if (presenter_ == nullptr) {
        input.touchCount = next_.touchCount;
        input.pointerPosition = next_.pointerPosition;
        input.backKeyDown = next_.backKeyDown;
        input.scrollDelta = next_.scrollDelta;
        input.scrollPosition = next_.scrollPosition;
    }
    const double duration = presenter_ != nullptr ? presenter_->BeginFrame(input) : step_;
    if (presenter_ != nullptr) {
        input.touchCount = std::max(input.touchCount, next_.touchCount);
        input.backKeyDown = input.backKeyDown || next_.backKeyDown;
        if (next_.pointerEventCount > 0 || next_.touchCount > 0) {
            input.pointerPosition = next_.pointerPosition;
        }
    }
    for (std::size_t i = 0; i < next_.pointerEventCount; ++i) {
        input.AddPointerEvent(next_.pointerEvents[i]);
    }
    next_.ClearFrameEvents();
    return duration;
}

void HeadlessBackend::Draw(World& world) {
    if (presenter_ != nullptr) {
        presenter_->Draw(world);
    }
    if (drawHook_) {
        drawHook_(world);
    }
}

}  // namespace engine
