#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backends/headless/HeadlessDriver.h"
#include "engine/core/MathTypes.h"

namespace app {

// What scripts and the autoplay need to know of the stage being played: where its answer is
// on the screen, where a tap misses, whether the picture takes taps yet, and the selected
// stage. Every lookup that fails says what it saw instead.
class StageProbe {
public:
    explicit StageProbe(engine::HeadlessDriver& driver) : driver_(driver) {}

    // The screen point of the located answer, as the game itself finds it.
    [[nodiscard]] std::optional<engine::Vector2> AnswerPoint(std::string& seen) const;
    // A point that reaches the picture (nothing drawn over it, an ad included, takes the tap)
    // and whose mask colour has no Clear event. `choice` picks one of the candidates, which are
    // the centres of a grid of mask pixels in row order from the bottom-left.
    [[nodiscard]] std::optional<engine::Vector2> MissPoint(std::uint32_t choice,
                                                           std::string& seen) const;
    // The picture is armed: a tap on it is judged now.
    [[nodiscard]] bool Armed() const;
    // The game manager's selected stage.
    [[nodiscard]] static std::int32_t SelectedStage();

private:
    engine::HeadlessDriver& driver_;
};

}  // namespace app
