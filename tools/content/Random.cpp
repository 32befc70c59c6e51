#include "tools/content/Random.h"

namespace content {

std::uint64_t Mix64(std::uint64_t v) {
    v ^= v >> 30;
    v *= 0xbf58476d1ce4e5b9ull;
    v ^= v >> 27;
    v *= 0x94d049bb133111ebull;
    v ^= v >> 31;
    return v;
}

std::uint64_t Random::NextU64() {
    state_ += 0x9e3779b97f4a7c15ull;
    return Mix64(state_);
}

float Random::Next01() {
    // 24 random bits fill a float's mantissa exactly.
    return static_cast<float>(NextU64() >> 40) / 16777216.0f;
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Next01();
}

int Random::RangeInt(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
    return static_cast<int>(lo + static_cast<std::int64_t>(NextU64() % span));
}

bool Random::Chance(float probability) {
    return Next01() < probability;
}

Random Random::Fork(std::uint64_t salt) const {
    return Random(Mix64(state_ ^ Mix64(salt + 0x632be59bd9b4e019ull)));
}

}  // namespace content
