#pragma once

#include <cstdint>

namespace content {

// Smooth 2D value noise on an integer lattice, with fractal sums of octaves.
class ValueNoise {
public:
    explicit ValueNoise(std::uint64_t seed) : seed_(seed) {}

    // In [0, 1]; one lattice cell per unit.
    [[nodiscard]] float At(float x, float y) const;
    // Octaves of halving amplitude and doubling frequency, normalised to [0, 1].
    [[nodiscard]] float Fbm(float x, float y, int octaves) const;

private:
    [[nodiscard]] float Lattice(std::int32_t ix, std::int32_t iy) const;

    std::uint64_t seed_;
};

}  // namespace content
