#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {

void BeginWaitSeconds(RoutineWait& wait, double seconds) {
    World& world = World::Current();
    wait = RoutineWait{};
    wait.kind = RoutineWait::Kind::Seconds;
    wait.until = world.time() + seconds;
    wait.beganPass = world.routines().currentPass();
}

void BeginWaitNextFrame(RoutineWait& wait) {
    World& world = World::Current();
    wait = RoutineWait{};
    wait.kind = RoutineWait::Kind::NextFrame;
    wait.frame = world.frameCount();
    wait.beganPass = world.routines().currentPass();
}

void BeginWaitCondition(RoutineWait& wait, bool (*condition)(void*), void* context) {
    World& world = World::Current();
    wait = RoutineWait{};
    wait.kind = RoutineWait::Kind::Condition;
    wait.condition = condition;
    wait.context = context;
    wait.beganPass = world.routines().currentPass();
}

}  // namespace detail

namespace {

// Game time is a sum of frame durations; a wait that should end exactly on a frame must not miss
// it by the rounding of that sum.
constexpr double kTimeTolerance = 1e-6;

bool WaitIsOver(const RoutineWait& wait, double now, std::uint64_t frame, std::uint64_t pass) {
    if (wait.beganPass != 0 && wait.beganPass == pass) {
        return false;
    }
    switch (wait.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::Seconds:
            return now + kTimeTolerance >= wait.until;
        case RoutineWait::Kind::NextFrame:
            return frame > wait.frame;
        case RoutineWait::Kind::Condition:
            return wait.condition(wait.context);
    }
    return true;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

void RoutineScheduler::Start(const Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return;
    }
    entries_.push_back(Entry{handle, owner, false});
    Run(entries_.size() - 1);
}

void RoutineScheduler::Run(std::size_t index) {
    Routine::Handle handle = entries_[index].handle;
    runningStack_.push_back(handle);
    ++depth_;
    handle.resume();
    --depth_;
    runningStack_.pop_back();

    auto cancelled =
        std::find(cancelledWhileRunning_.begin(), cancelledWhileRunning_.end(), handle);
    if (cancelled != cancelledWhileRunning_.end()) {
        cancelledWhileRunning_.erase(cancelled);
        handle.destroy();
        return;  // its entry was marked dead when it was stopped
    }
    if (handle.done()) {
        Finish(index);
    }
}

void RoutineScheduler::Finish(std::size_t index) {
    Entry& entry = entries_[index];
    if (std::exception_ptr error = entry.handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("A routine ended with an error: ") + e.what());
        } catch (...) {
            Log::Error("A routine ended with an unknown error");
        }
    }
    entry.handle.destroy();
    entry.handle = {};
    entry.dead = true;
}

void RoutineScheduler::ResumeReady(double now, std::uint64_t frame) {
    ++pass_;
    inPass_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].dead) {
            continue;
        }
        if (WaitIsOver(entries_[i].handle.promise().wait, now, frame, pass_)) {
            Run(i);
        }
    }
    inPass_ = false;
    Compact();
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (Entry& entry : entries_) {
        if (entry.dead || entry.owner != owner) {
            continue;
        }
        entry.dead = true;
        if (std::find(runningStack_.begin(), runningStack_.end(), entry.handle) !=
            runningStack_.end()) {
            cancelledWhileRunning_.push_back(entry.handle);
        } else {
            entry.handle.destroy();
        }
        entry.handle = {};
    }
    if (!inPass_ && depth_ == 0) {
        Compact();
    }
}

void RoutineScheduler::StopAll() {
    for (Entry& entry : entries_) {
        if (!entry.dead && entry.handle) {
            entry.handle.destroy();
        }
    }
    entries_.clear();
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace engine
