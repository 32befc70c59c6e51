#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace engine::testing {

// How long a test waits for work on another thread (a decode, a child's output) before it
// gives up. It only keeps a test from hanging when that work never ends; it says nothing of how
// long the work should take, so it is far longer than any run needs, even a sanitizer build on
// a loaded machine.
inline constexpr std::chrono::seconds kPollLimit{60};

// Asks `done` every millisecond until it holds. Fails, naming `what`, when it still does not
// hold after `limit`.
[[nodiscard]] ::testing::AssertionResult PollUntil(const std::function<bool()>& done,
                                                   const std::string& what,
                                                   std::chrono::milliseconds limit = kPollLimit);

}  // namespace engine::testing
