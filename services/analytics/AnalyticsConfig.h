#pragma once

#include <string>

namespace services {

// The analytics project an app reports to (from the app's settings).
struct AnalyticsConfig {
    std::string projectId;
    std::string appId;
};

}  // namespace services
