#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// Owns the frames of all running routines and resumes those whose wait is over. Each routine
// belongs to a component; stopping a component's routines frees their frames, except for the
// routine that is running at that moment, which is freed as soon as it suspends.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    void Start(const Component* owner, Routine routine);
    // Frame step 6: resumes every routine whose wait is over. A wait that begins during this
    // pass is looked at no earlier than the next pass.
    void ResumeReady(double now, std::uint64_t frame);
    void StopOwnedBy(const Component* owner);
    void StopAll();

    [[nodiscard]] std::size_t count() const;
    [[nodiscard]] std::uint64_t currentPass() const { return inPass_ ? pass_ : 0; }

private:
    struct Entry {
        Routine::Handle handle;
        const Component* owner = nullptr;
        bool dead = false;
    };

    void Run(std::size_t index);
    void Finish(std::size_t index);
    void Compact();

    std::vector<Entry> entries_;
    std::vector<Routine::Handle> runningStack_;
    std::vector<Routine::Handle> cancelledWhileRunning_;
    std::uint64_t pass_ = 0;
    bool inPass_ = false;
    int depth_ = 0;
};

}  // namespace engine
