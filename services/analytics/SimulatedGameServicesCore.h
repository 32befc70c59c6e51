#pragma once

#include <memory>

#include "services/analytics/AnalyticsSimulation.h"
#include "services/analytics/IGameServicesCore.h"

namespace services {

// The game-services core as this project ships it, together with its analytics service: the
// start succeeds or fails as the script says after its delay; data collection can start once
// the core has started.
class SimulatedGameServicesCore final : public IGameServicesCore, public IGameServicesAnalytics {
public:
    explicit SimulatedGameServicesCore(std::shared_ptr<AnalyticsSimulation> simulation);

    [[nodiscard]] engine::AsyncOperation InitializeAsync() override;
    [[nodiscard]] IGameServicesAnalytics& Analytics() override { return *this; }

    void StartDataCollection() override;

private:
    std::shared_ptr<AnalyticsSimulation> simulation_;
    engine::AsyncOperation start_;
    bool startRequested_ = false;
};

}  // namespace services
