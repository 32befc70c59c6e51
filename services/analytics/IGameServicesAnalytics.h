#pragma once

namespace services {

// The analytics service of the game-services core.
class IGameServicesAnalytics {
public:
    virtual ~IGameServicesAnalytics() = default;

    // Starts collecting; meaningful once the core has started.
    virtual void StartDataCollection() = 0;
};

}  // namespace services
