#pragma once

#include <string>

#include "services/analytics/DependencyStatus.h"

namespace services {

// How the simulated analytics services behave; read at each request, so a change applies from
// the next request on. Seconds are game time; 0 means "in the next frame".
struct AnalyticsScript {
    DependencyStatus checkStatus = DependencyStatus::Available;
    double checkDelay = 0.0;

    bool coreStartFails = false;
    std::string coreFailureMessage = "game services are unavailable";
    double coreStartDelay = 0.0;
};

}  // namespace services
