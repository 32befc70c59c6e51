#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace services {

// One analytics event as it was logged.
struct AnalyticsEvent {
    std::uint64_t sequence = 0;  // 1 for the first event of the process
    std::string name;
    std::string parameterName;
    std::string parameterValue;
    std::uint64_t frame = 0;  // the game's frame count when logged
    double gameTime = 0.0;    // seconds
    std::chrono::system_clock::time_point loggedAt;
};

}  // namespace services
