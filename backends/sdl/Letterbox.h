#pragma once

#include <optional>

#include "engine/core/MathTypes.h"

namespace engine {

// Fits the logical screen (the engine's screen pixels, 1080 x 1920 portrait by default) into a
// window's drawable area at the largest uniform scale, centred, with bars on the spare sides.
//
// Three spaces meet here: window coordinates (what SDL reports for the mouse, in points, origin
// top-left), output pixels (what the renderer draws, more than the points on a high-DPI screen,
// origin top-left) and screen pixels of the logical screen (origin bottom-left, y up).
class Letterbox {
public:
    Letterbox() = default;
    Letterbox(int logicalWidth, int logicalHeight, int outputWidth, int outputHeight,
              int windowWidth, int windowHeight);
    // A target without a window (the software surface): window points are output pixels.
    Letterbox(int logicalWidth, int logicalHeight, int outputWidth, int outputHeight)
        : Letterbox(logicalWidth, logicalHeight, outputWidth, outputHeight, outputWidth,
                    outputHeight) {}

    // Output pixels per logical screen pixel.
    [[nodiscard]] float scale() const { return scale_; }
    // The game area in output pixels, origin top-left.
    [[nodiscard]] float areaX() const { return areaX_; }
    [[nodiscard]] float areaY() const { return areaY_; }
    [[nodiscard]] float areaWidth() const { return logicalWidth_ * scale_; }
    [[nodiscard]] float areaHeight() const { return logicalHeight_ * scale_; }
    [[nodiscard]] float logicalWidth() const { return logicalWidth_; }
    [[nodiscard]] float logicalHeight() const { return logicalHeight_; }
    [[nodiscard]] int outputWidth() const { return outputWidth_; }
    [[nodiscard]] int outputHeight() const { return outputHeight_; }

    // A logical screen point in output pixels.
    [[nodiscard]] float OutputX(float screenX) const { return areaX_ + screenX * scale_; }
    [[nodiscard]] float OutputY(float screenY) const {
        return areaY_ + (logicalHeight_ - screenY) * scale_;
    }

    // The logical screen point under a window point, wherever it lies (a drag that left the
    // game area keeps being followed).
    [[nodiscard]] Vector2 WindowPointToScreen(float windowX, float windowY) const;
    // The centre of a whole window pixel (mouse coordinates) on the logical screen.
    [[nodiscard]] Vector2 WindowPixelToScreen(int windowX, int windowY) const;
    // A touch position normalised to 0..1 of the window.
    [[nodiscard]] Vector2 NormalizedToScreen(float x, float y) const;
    // Inside the game area (not on a bar or beyond the window).
    [[nodiscard]] bool Contains(Vector2 screenPoint) const;

private:
    float logicalWidth_ = 1080.0f;
    float logicalHeight_ = 1920.0f;
    int outputWidth_ = 1080;
    int outputHeight_ = 1920;
    float windowWidth_ = 1080.0f;
    float windowHeight_ = 1920.0f;
    float scale_ = 1.0f;
    float areaX_ = 0.0f;
    float areaY_ = 0.0f;
};

}  // namespace engine
