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

// The process's own run is in no chain: Current gives it when no other run is open.
RunState::RunState(ProcessRun) {}

RunState::~RunState() {
    // The states' destructors still reach this run's states (closing the prefs store logs).
    DestroyAll();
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
    // The process's run is never freed: what it made ends at exit, and a static destroyed after
    // that which still reaches a state (a line logged from a destructor) finds a fresh one.
    static RunState* const process = new RunState(ProcessRun{});
    static const struct AtExit {
        AtExit(const AtExit&) = delete;
        AtExit& operator=(const AtExit&) = delete;
        AtExit() = default;
        ~AtExit() { process->DestroyAll(); }
    } atExit;
    return *process;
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
