#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;

// What a suspended routine waits for. The scheduler (RoutineScheduler) checks it once per frame,
// in the frame step that resumes routines.
struct RoutineWait {
    enum class Kind : std::uint8_t { None, Seconds, NextFrame, Condition };
    Kind kind = Kind::None;
    double until = 0.0;           // Seconds: game time at which the wait is over
    std::uint64_t frame = 0;      // NextFrame: the frame in which the wait began
    std::uint64_t beganPass = 0;  // resume pass during which the wait began (0: outside one)
    bool (*condition)(void*) = nullptr;
    void* context = nullptr;
};

// A timed routine: a C++20 coroutine started by a component (Component::StartCoroutine). It runs
// synchronously up to its first co_await; then the engine resumes it once its wait is over.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine frame to the scheduler.
    [[nodiscard]] Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

namespace detail {
void BeginWaitSeconds(RoutineWait& wait, double seconds);
void BeginWaitNextFrame(RoutineWait& wait);
void BeginWaitCondition(RoutineWait& wait, bool (*condition)(void*), void* context);
}  // namespace detail

// co_await WaitForSeconds{0.3f}: resumes in the first frame whose game time is at least the
// game time at which the wait began plus the given seconds.
struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWaitSeconds(h.promise().wait, seconds);
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWaitNextFrame(h.promise().wait); }
    void await_resume() const noexcept {}
};

// co_await WaitUntil(predicate): resumes in the first frame in which the predicate holds. The
// predicate lives in the awaiter, inside the coroutine frame, so waiting allocates nothing.
template <class Predicate>
struct WaitUntil {
    Predicate predicate;
    explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
    bool await_ready() { return predicate(); }
    void await_suspend(Routine::Handle h) {
        detail::BeginWaitCondition(
            h.promise().wait, [](void* self) { return static_cast<WaitUntil*>(self)->predicate(); },
            this);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
