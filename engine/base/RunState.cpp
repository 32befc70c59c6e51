#include "engine/base/RunState.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// Guards the chain of runs; never held while a state is made or destroyed.
std::mutex& ChainMutex() {
    static std::mutex mutex;
    return mutex;
}

std::atomic<RunState*> g_current{nullptr};

}  // namespace

RunState::RunState() {
    const std::lock_guard lock(ChainMutex());
    behind_ = g_current.load();
    g_current.store(this);
}

RunState::RunState(ProcessRun) : process_(true) {}

RunState::~RunState() {
    // The states' destructors still reach this run's states (closing the prefs store logs).
    DestroyAll();
    if (process_) {
        return;
    }
    const std::lock_guard lock(ChainMutex());
    if (g_current.load() == this) {
        g_current.store(behind_);
        return;
    }
    // Ended before a run made after it: that run now stands in front of the one behind this.
    for (RunState* run = g_current.load(); run != nullptr; run = run->behind_) {
        if (run->behind_ == this) {
            run->behind_ = behind_;
            break;
        }
    }
}

RunState& RunState::Current() {
    if (RunState* run = g_current.load()) {
        return *run;
    }
    static RunState process{ProcessRun{}};
    return process;
}

std::size_t RunState::size() const {
    const std::lock_guard lock(mutex_);
    return made_.size();
}

std::size_t RunState::NextSlot() {
    static std::atomic<std::size_t> next{0};
    const std::size_t slot = next.fetch_add(1);
    if (slot >= kSlots) {
        std::fprintf(stderr, "hollowmere: more than %zu kinds of run state\n", kSlots);
        std::abort();
    }
    return slot;
}

void* RunState::Keep(std::size_t slot, void* object, Destroy destroy) {
    void* stored = nullptr;
    {
        const std::lock_guard lock(mutex_);
        stored = slots_[slot].load(std::memory_order_acquire);
        if (stored == nullptr) {
            made_.push_back(Made{slot, object, destroy});
            slots_[slot].store(object, std::memory_order_release);
            return object;
        }
    }
    destroy(object);
    return stored;
}

void RunState::DestroyAll() {
    // A destructor may make a state again (logging while the log is gone); it goes in turn.
    for (;;) {
        Made last{};
        {
            const std::lock_guard lock(mutex_);
            if (made_.empty()) {
                return;
            }
            last = made_.back();
            made_.pop_back();
            slots_[last.slot].store(nullptr, std::memory_order_release);
        }
        last.destroy(last.object);
    }
}

}  // namespace engine
