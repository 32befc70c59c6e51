#pragma once

#include <string>

namespace services {

// The app-analytics SDK's default app object: which project and app the events belong to.
struct AppHandle {
    std::string name;
    std::string projectId;
    std::string appId;
};

}  // namespace services
