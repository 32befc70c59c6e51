#pragma once

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "services/analytics/DependencyStatus.h"

namespace services {

// A running dependency check of the app-analytics SDK. It completes on the main thread; a
// routine can co_await it, and status() holds the result once isDone(). Copies share one state.
class DependencyCheck {
public:
    DependencyCheck()
        : status_(std::make_shared<DependencyStatus>(DependencyStatus::UnavailableOther)) {}

    [[nodiscard]] bool isDone() const { return operation_.isDone(); }
    // UnavailableOther until the check is done.
    [[nodiscard]] DependencyStatus status() const { return *status_; }
    [[nodiscard]] const engine::AsyncOperation& operation() const { return operation_; }

    // For implementations: ends the check with its result (main thread).
    void Complete(DependencyStatus status) {
        *status_ = status;
        operation_.Complete();
    }

    auto operator co_await() const { return operation_.operator co_await(); }

private:
    engine::AsyncOperation operation_;
    std::shared_ptr<DependencyStatus> status_;
};

}  // namespace services
