#include "backends/sdl/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox::Letterbox(int logicalWidth, int logicalHeight, int outputWidth, int outputHeight,
                     int windowWidth, int windowHeight)
    : logicalWidth_(static_cast<float>(std::max(logicalWidth, 1))),
      logicalHeight_(static_cast<float>(std::max(logicalHeight, 1))),
      outputWidth_(std::max(outputWidth, 1)),
      outputHeight_(std::max(outputHeight, 1)),
      windowWidth_(static_cast<float>(std::max(windowWidth, 1))),
      windowHeight_(static_cast<float>(std::max(windowHeight, 1))) {
    const auto outW = static_cast<float>(outputWidth_);
    const auto outH = static_cast<float>(outputHeight_);
    scale_ = std::min(outW / logicalWidth_, outH / logicalHeight_);
    areaX_ = (outW - logicalWidth_ * scale_) * 0.5f;
    areaY_ = (outH - logicalHeight_ * scale_) * 0.5f;
}

Vector2 Letterbox::WindowPointToScreen(float windowX, float windowY) const {
    // Window points to output pixels: more than one pixel per point on a high-DPI screen.
    const float outX = windowX * static_cast<float>(outputWidth_) / windowWidth_;
    const float outY = windowY * static_cast<float>(outputHeight_) / windowHeight_;
    return {(outX - areaX_) / scale_, logicalHeight_ - (outY - areaY_) / scale_};
}

Vector2 Letterbox::WindowPixelToScreen(int windowX, int windowY) const {
    return WindowPointToScreen(static_cast<float>(windowX) + 0.5f,
                               static_cast<float>(windowY) + 0.5f);
}

Vector2 Letterbox::NormalizedToScreen(float x, float y) const {
    return WindowPointToScreen(x * windowWidth_, y * windowHeight_);
}

bool Letterbox::Contains(Vector2 screenPoint) const {
    return screenPoint.x >= 0.0f && screenPoint.x < logicalWidth_ && screenPoint.y >= 0.0f &&
           screenPoint.y < logicalHeight_;
}

}  // namespace engine
