#include "engine/platform/Random.h"

#include <random>

namespace engine {
namespace {

struct RandomState {
    std::mt19937 engine;
    std::uint32_t seed = 0;
    bool seeded = false;
};

RandomState& TheRandom() {
    static RandomState state;
    return state;
}

std::mt19937& Engine() {
    RandomState& s = TheRandom();
    if (!s.seeded) {
        std::random_device device;
        Random::InitState(device());
    }
    return s.engine;
}

std::uint32_t Next() {
    return static_cast<std::uint32_t>(Engine()());
}

// A uniform value in [0, span) for span >= 1: the multiply-and-shift bounded draw with
// rejection of the few low products that would make some results likelier than others.
std::uint32_t Bounded(std::uint32_t span) {
    std::uint64_t product = std::uint64_t{Next()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;  // 2^32 mod span
        while (low < threshold) {
            product = std::uint64_t{Next()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    RandomState& s = TheRandom();
    s.engine.seed(seed);
    s.seed = seed;
    s.seeded = true;
}

std::uint32_t Random::seed() {
    Engine();
    return TheRandom().seed;
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + Bounded(span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1: every result is exact in a float, and 0 and 1 both occur.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

}  // namespace engine
