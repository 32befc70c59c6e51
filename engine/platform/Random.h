#pragma once

#include <cstdint>

namespace engine {

// The process-wide random source (main thread). Seeded from std::random_device at first use
// unless InitState ran; for a given seed the sequence is the same on every standard library,
// since it is std::mt19937 with a bounded draw of our own.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // The seed of the current sequence.
    [[nodiscard]] static std::uint32_t seed();

    // A uniform integer in [min, max); min when max <= min.
    [[nodiscard]] static int Range(int min, int max);
    // A uniform float in [0, 1], both ends included.
    [[nodiscard]] static float Value();
};

}  // namespace engine
