#include "engine/base/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

Result<int> Half(int n) {
    if (n % 2 != 0) {
        return Error::In("\"numbers.json\"",
                         "field \"n\" must be even (it is " + std::to_string(n) + ")");
    }
    return n / 2;
}

TEST(ResultTest, HoldsTheValueOrTheErrorThatSaysWhy) {
    const Result<int> good = Half(8);
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, 4);
    EXPECT_EQ(good.value_or(-1), 4);

    const Result<int> bad = Half(3);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "\"numbers.json\": field \"n\" must be even (it is 3)");
    EXPECT_EQ(bad.value_or(-1), -1);
    EXPECT_EQ(bad.failure().Prefixed("the stage table: ").message(),
              "the stage table: \"numbers.json\": field \"n\" must be even (it is 3)");
}

TEST(ResultTest, TakesValuesAsTheirTypeIsMadeAndMovesWhatCannotBeCopied) {
    // A string from a literal, a shared_ptr of a base from one of a derived type, and a
    // move-only value taken out whole.
    const Result<std::string> text = "lantern";
    EXPECT_EQ(*text, "lantern");

    struct Base {
        virtual ~Base() = default;
    };
    struct Derived : Base {};
    const Result<std::shared_ptr<Base>> shared = std::make_shared<Derived>();
    EXPECT_NE(dynamic_cast<const Derived*>(shared->get()), nullptr);

    Result<std::unique_ptr<int>> owned = std::make_unique<int>(7);
    const std::unique_ptr<int> taken = std::move(owned).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 7);

    // A string value and a string error are told apart by type, not by emptiness.
    const Result<std::string> empty = std::string();
    EXPECT_TRUE(empty);
    const Result<std::string> failed = Error("");
    EXPECT_FALSE(failed);
}

TEST(ResultTest, OfNothingIsGoodUnlessItHoldsAnError) {
    const Result<> done;
    EXPECT_TRUE(done);
    const Result<> refused = Error("the file is not open");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "the file is not open");
}

}  // namespace
}  // namespace engine
