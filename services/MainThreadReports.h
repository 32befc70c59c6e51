#pragma once

#include <functional>
#include <string_view>

namespace services {

// How the simulated services hand their results to the game: always through the running
// World's main-thread queue, so a result arrives in frame step 2 and never inside the request.
class MainThreadReports {
public:
    // The game time of the running World (0 when none runs).
    [[nodiscard]] static double Now();

    // Delivers `report` in the first frame whose game time is at least Now() + `seconds`;
    // 0 means the next frame. Without a running World the report cannot reach the game: it is
    // dropped with an error naming `service`, and false is returned.
    static bool PostAfter(double seconds, std::function<void()> report, std::string_view service);
};

}  // namespace services
