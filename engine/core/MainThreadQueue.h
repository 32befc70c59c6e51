#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Reports from other threads (or delayed reports of simulated services) wait here and are
// delivered on the main thread in frame step 2.
class MainThreadQueue {
public:
    // Thread-safe.
    void Post(std::function<void()> report);
    // Delivered in the first frame whose game time is at least `atGameTime` (main thread only).
    void PostAt(double atGameTime, std::function<void()> report);

    // Frame step 2: delivers every report posted before this call whose time has come.
    void Deliver(double now);
    [[nodiscard]] bool empty() const;
    void Clear();

private:
    struct Timed {
        double at;
        std::function<void()> report;
    };
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> delivering_;
    std::vector<Timed> timed_;
    std::vector<Timed> timedDue_;
};

}  // namespace engine
