/*
 * Fills two 256-entry tables from a seed, one of random values and one of shuffled indices, then
 * blends the four lattice values around a point into smooth noise. Fbm sums several such samples
 * at rising frequency. Sampling only reads the tables, so a seed fixes the whole picture.
 */
#include "tools/content/ValueNoise.h"

#include <cmath>
#include <utility>

#include "tools/content/Random.h"

namespace content {

ValueNoise::ValueNoise(std::uint64_t seed) {
    Random random(seed);
    for (std::size_t i = 0; i < perm_.size(); ++i) {
        perm_[i] = static_cast<std::uint8_t>(i);
        values_[i] = random.Next01();
    }
    // Fisher-Yates with our own generator, so every platform gets the same table.
    for (std::size_t i = perm_.size() - 1; i > 0; --i) {
        const std::size_t j = random.NextU64() % (i + 1);
        std::swap(perm_[i], perm_[j]);
    }
}

float ValueNoise::At(float x, float y) const {
    // Floor, not a plain cast, keeps cells even below zero: x = -0.25 gives cell -1 and tx = 0.75.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx);
    const auto iy = static_cast<std::int32_t>(fy);
    float tx = x - fx;
    float ty = y - fy;
    // Flattens the slope at cell borders so that neighbouring cells join without creases; 0.25
    // becomes 0.15625.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float v00 = Lattice(ix, iy);
    const float v10 = Lattice(ix + 1, iy);
    const float v01 = Lattice(ix, iy + 1);
    const float v11 = Lattice(ix + 1, iy + 1);
    const float top = v00 + (v10 - v00) * tx;
    const float bottom = v01 + (v11 - v01) * tx;
    return top + (bottom - top) * ty;
}

float ValueNoise::Fbm(float x, float y, int octaves) const {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Offsets keep the octaves' lattices from lining up at the origin.
        sum += amplitude * At(x + 17.3f * static_cast<float>(i), y - 9.1f * static_cast<float>(i));
        total += amplitude;
        amplitude *= 0.5f;
        x *= 2.03f;
        y *= 2.03f;
    }
    // Three octaves divide by 1.75; octaves must be at least 1.
    return sum / total;
}

}  // namespace content
