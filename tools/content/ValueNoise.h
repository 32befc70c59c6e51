#pragma once

#include <array>
#include <cstdint>

namespace content {

// Smooth 2D value noise on an integer lattice, with fractal sums of octaves. Lattice values
// come from a shuffled table, so the noise repeats every 256 cells, far beyond any texture's
// visible extent.
class ValueNoise {
public:
    explicit ValueNoise(std::uint64_t seed);

    // In [0, 1]; one lattice cell per unit.
    [[nodiscard]] float At(float x, float y) const;
    // Octaves of halving amplitude and doubling frequency, normalised to [0, 1].
    [[nodiscard]] float Fbm(float x, float y, int octaves) const;

private:
    [[nodiscard]] float Lattice(std::int32_t ix, std::int32_t iy) const {
        const auto row = perm_[static_cast<std::uint8_t>(ix)];
        return values_[perm_[static_cast<std::uint8_t>(row + static_cast<std::uint8_t>(iy))]];
    }

    std::array<std::uint8_t, 256> perm_{};
    std::array<float, 256> values_{};
};

}  // namespace content
