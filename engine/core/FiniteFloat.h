#pragma once

#include <cmath>
#include <optional>

namespace engine {

// Half a unit in the last place above the largest float: a double of this magnitude or more
// rounds to infinity when it is made a float; anything below it rounds to a finite float.
inline constexpr double kFloatOverflowEdge = 0x1.ffffffp127;

// A number read from content (JSON holds doubles) as the float nearest to it, or nothing when
// that float would be infinite or NaN: a value that does not fit a float must be refused, not
// become an endless animation or a rect of infinite size. Values too small to tell from 0 fit
// (they become 0 or a subnormal float).
[[nodiscard]] inline std::optional<float> ToFiniteFloat(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= kFloatOverflowEdge) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

}  // namespace engine
