#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// The main-thread view of work that finishes later (an SDK start-up, a framework initialisation).
// It is completed on the main thread, so game code reads it without locks. A routine can
// co_await it; copies share one state.
class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<State>()) {}

    [[nodiscard]] bool isDone() const { return state_->done; }
    [[nodiscard]] bool failed() const { return state_->failed; }
    [[nodiscard]] const std::string& error() const { return state_->error; }

    void Complete() { Finish(); }
    void Fail(std::string message) {
        state_->failed = true;
        state_->error = std::move(message);
        Finish();
    }

    // Runs `continuation` when the operation is done (at once when it is already), on the thread
    // that completes it: the main thread. It does not depend on any component staying alive.
    void Then(std::function<void()> continuation) const {
        if (state_->done) {
            continuation();
        } else {
            state_->continuations.push_back(std::move(continuation));
        }
    }

    struct Awaiter {
        std::shared_ptr<const void> keep;  // keeps the state alive while suspended
        const bool* done;
        bool await_ready() const noexcept { return *done; }
        void await_suspend(Routine::Handle h) const {
            detail::BeginWaitCondition(
                h.promise().wait, [](void* d) { return *static_cast<const bool*>(d); },
                const_cast<bool*>(done));  // NOLINT: read only through the predicate
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_, &state_->done}; }

private:
    struct State {
        bool done = false;
        bool failed = false;
        std::string error;
        std::vector<std::function<void()>> continuations;
    };

    void Finish() {
        if (state_->done) {
            return;
        }
        state_->done = true;
        auto continuations = std::move(state_->continuations);
        state_->continuations.clear();
        for (auto& c : continuations) {
            c();
        }
    }
    std::shared_ptr<State> state_;
};

}  // namespace engine
