#pragma once

#include <functional>

#include "engine/core/Backend.h"
#include "engine/core/InputState.h"

namespace engine {

// Runs frames without a window at a fixed step (default 1/60 s). Input comes from the test
// driver or the script player, which set it before each frame. With a presenter (a window's
// backend) the frames are the presenter's instead: its measured duration, its input with the
// driver's added, and drawn by it; the autoplay plays that way in the window.
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(double step = 1.0 / 60.0) : step_(step) {}

    void SetStep(double step) { step_ = step; }
    [[nodiscard]] double step() const { return step_; }

    // Held input (touch count, pointer position) carries over from frame to frame; pointer
    // events and the back key are queued for the next frame only.
    InputState& nextInput() { return next_; }
    // Called after each frame is drawn (screenshots, transcripts).
    void SetDrawHook(std::function<void(World&)> hook) { drawHook_ = std::move(hook); }
    // Null for none; it must outlive its use.
    void SetPresenter(Backend* presenter) { presenter_ = presenter; }

    double BeginFrame(InputState& input) override;
    void Draw(World& world) override;

private:
    double step_;
    InputState next_;
    std::function<void(World&)> drawHook_;
    Backend* presenter_ = nullptr;
};

}  // namespace engine
