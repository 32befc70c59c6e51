#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace engine {
namespace {

std::vector<float> Draws(std::uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> draws;
    for (int i = 0; i < 200; ++i) {
        draws.push_back(static_cast<float>(Random::Range(-1000, 1000)));
        draws.push_back(Random::Value());
    }
    return draws;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    const std::vector<float> first = Draws(42);
    EXPECT_EQ(Random::seed(), 42u);
    EXPECT_EQ(Draws(42), first);
    EXPECT_NE(Draws(43), first);
}

TEST(RandomTest, RangeCoversMinToMaxMinusOneEvenly) {
    Random::InitState(7);
    constexpr int kDraws = 70000;
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[Random::Range(-3, 4)];
    }
    ASSERT_EQ(counts.size(), 7u);
    EXPECT_EQ(counts.begin()->first, -3);
    EXPECT_EQ(counts.rbegin()->first, 3);  // never 4
    for (const auto& [value, count] : counts) {
        EXPECT_NEAR(count, kDraws / 7.0, kDraws / 70.0) << value;
    }
}

TEST(RandomTest, AWideRangeHasNoModuloBias) {
    // Over a span of 3e9, reducing a 32-bit draw with % would make the lowest 2^32 - 3e9
    // results twice as likely: 60% of draws would land there instead of 43%.
    Random::InitState(11);
    constexpr int kMin = INT_MIN;
    constexpr int kMax = INT_MIN + 3000000000LL;
    constexpr long long kLowPart = 4294967296LL - 3000000000LL;
    constexpr int kDraws = 20000;
    int low = 0;
    for (int i = 0; i < kDraws; ++i) {
        const int v = Random::Range(kMin, kMax);
        ASSERT_GE(v, kMin);
        ASSERT_LT(v, kMax);
        if (static_cast<long long>(v) - kMin < kLowPart) {
            ++low;
        }
    }
    EXPECT_NEAR(static_cast<double>(low) / kDraws, static_cast<double>(kLowPart) / 3e9, 0.02);
}

TEST(RandomTest, AnEmptyOrInvertedRangeGivesMin) {
    const std::pair<int, int> cases[] = {{5, 5}, {5, 2}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}};
    for (const auto& [min, max] : cases) {
        EXPECT_EQ(Random::Range(min, max), min) << min << ", " << max;
    }
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Random::Range(9, 10), 9);
        ASSERT_NE(Random::Range(INT_MIN, INT_MAX), INT_MAX);
    }
}

TEST(RandomTest, ValueStaysWithinZeroAndOne) {
    Random::InitState(3);
    double sum = 0.0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += static_cast<double>(v);
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

}  // namespace
}  // namespace engine
