#pragma once

#include <cstdint>

namespace content {

// A small deterministic generator (splitmix64). The standard distributions differ between
// library implementations, so every conversion to floats and ranges is done here.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t NextU64();
    // Uniform in [0, 1).
    float Next01();
    // Uniform in [lo, hi).
    float Range(float lo, float hi);
    // Uniform in [lo, hi], both ends included.
    int RangeInt(int lo, int hi);
    bool Chance(float probability);
    // An independent stream derived from this one's seed and a salt; the parent is unchanged.
    [[nodiscard]] Random Fork(std::uint64_t salt) const;

private:
    std::uint64_t state_;
};

// A stateless 64-bit mix of its argument (the splitmix64 finaliser).
std::uint64_t Mix64(std::uint64_t v);

}  // namespace content
