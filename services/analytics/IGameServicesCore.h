#pragma once

#include "engine/core/AsyncOperation.h"
#include "services/analytics/IGameServicesAnalytics.h"

namespace services {

// The game-services core, which carries the analytics service.
class IGameServicesCore {
public:
    virtual ~IGameServicesCore() = default;

    // Starts the core; the operation completes, or fails with a message, on the main thread in
    // a later frame. A call while a start is running returns that start.
    [[nodiscard]] virtual engine::AsyncOperation InitializeAsync() = 0;
    [[nodiscard]] virtual IGameServicesAnalytics& Analytics() = 0;
};

}  // namespace services
