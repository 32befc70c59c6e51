#include "tests/support/PollUntil.h"

#include <thread>

namespace engine::testing {

::testing::AssertionResult PollUntil(const std::function<bool()>& done, const std::string& what,
                                     std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return ::testing::AssertionFailure()
                   << what << ": still not done after " << limit.count() << " ms";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
