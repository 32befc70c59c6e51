#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

// What one run of the game owns: the state behind the engine's facades (the loaded assets, the
// prefs store, the log file, the decode worker, ...) and the game's managers. Each kind of
// state is made on first use, inside the run that is current then, and is destroyed with that
// run, the last made first (so a state made while another was being built, and that the other
// uses, outlives it). A run made while another is current stands in front of it until it ends;
// nothing of the run behind it is visible meanwhile.
//
// Code that runs outside any run (a test of one facade, a command that opens no launch) uses
// the process's own run, which ends at exit.
class RunState {
public:
    // Becomes the current run.
    RunState();
    // Destroys what the run made, then the run that was current before it is again.
    ~RunState();
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    // The current run's T, made (default-constructed) on its first use in that run. Safe from
    // any thread; what T itself guards is T's business.
    template <class T>
    [[nodiscard]] static T& Get() {
        return Current().Slot<T>();
    }

    // The innermost run that has not ended, or the process's own.
    [[nodiscard]] static RunState& Current();

    // How many kinds of state this run holds now.
    [[nodiscard]] std::size_t size() const;

private:
    struct ProcessRun {};
    explicit RunState(ProcessRun);

    using Destroy = void (*)(void*);
    struct Made {
        std::size_t slot;
        void* object;
        Destroy destroy;
    };

    static constexpr std::size_t kSlots = 64;
    static std::size_t NextSlot();

    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }

    template <class T>
    T& Slot() {
        const std::size_t slot = SlotOf<T>();
        if (void* made = slots_[slot].load(std::memory_order_acquire)) {
            return *static_cast<T*>(made);
        }
        // Built outside the lock: T's constructor may use other states of this run.
        T* fresh = new T();
        return *static_cast<T*>(
            Keep(slot, fresh, [](void* object) { delete static_cast<T*>(object); }));
    }

    // Stores a freshly made state; when another thread stored one first, the fresh one is
    // destroyed and the stored one returned.
    void* Keep(std::size_t slot, void* object, Destroy destroy);
    void DestroyAll();

    std::array<std::atomic<void*>, kSlots> slots_{};
    mutable std::mutex mutex_;
    std::vector<Made> made_;  // guarded by the mutex, in the order the states were made
    RunState* behind_ = nullptr;
};

}  // namespace engine
