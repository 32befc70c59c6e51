#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A colour channel from the engine's 0..1 float to SDL's 0..255 byte, clamped.
[[nodiscard]] inline std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace engine
