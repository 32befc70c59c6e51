#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/base/Result.h"

namespace engine::testing {

// The value of a result that must be good, or an empty value with a test failure that gives
// the error: for tests whose point is what they do with what loaded.
template <class T>
T Loaded(Result<T> result) {
    EXPECT_TRUE(result) << result.error();
    return std::move(result).value_or(T{});
}

// The error of a result that must have failed, or empty with a test failure when it did not.
template <class T>
std::string ErrorOf(const Result<T>& result) {
    EXPECT_FALSE(result) << "it did not fail";
    return result ? std::string() : result.error();
}

// The resource, or nullptr with a test failure that gives the loader's reason.
template <class T>
std::shared_ptr<T> LoadedAsset(std::string_view name) {
    return Loaded(Resources::TryLoad<T>(name));
}

}  // namespace engine::testing
