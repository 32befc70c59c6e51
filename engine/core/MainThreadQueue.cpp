#include "engine/core/MainThreadQueue.h"

#include <algorithm>

namespace engine {

void MainThreadQueue::Post(std::function<void()> report) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(report));
}

void MainThreadQueue::PostAt(double atGameTime, std::function<void()> report) {
    std::lock_guard lock(mutex_);
    timed_.push_back(Timed{atGameTime, std::move(report)});
}

void MainThreadQueue::Deliver(double now) {
    {
        std::lock_guard lock(mutex_);
        delivering_.swap(posted_);
        // Due timed reports in the order of their time, ties in posting order.
        auto due = std::stable_partition(timed_.begin(), timed_.end(),
                                         [now](const Timed& t) { return t.at > now; });
        for (auto it = due; it != timed_.end(); ++it) {
            timedDue_.push_back(std::move(*it));
        }
        timed_.erase(due, timed_.end());
    }
    std::stable_sort(timedDue_.begin(), timedDue_.end(),
                     [](const Timed& a, const Timed& b) { return a.at < b.at; });
    for (auto& report : delivering_) {
        report();
    }
    delivering_.clear();
    for (auto& t : timedDue_) {
        t.report();
    }
    timedDue_.clear();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return posted_.empty() && timed_.empty();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    posted_.clear();
    timed_.clear();
}

}  // namespace engine
