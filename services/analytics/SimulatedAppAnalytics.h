#pragma once

#include <memory>

#include "services/analytics/AnalyticsSimulation.h"
#include "services/analytics/IAppAnalytics.h"

namespace services {

// The app-analytics SDK as this project ships it: the dependency check answers what the
// script says after its delay; events go to the AnalyticsSimulation's event log while
// collection is on, and are dropped (and reported so) while it is off.
class SimulatedAppAnalytics final : public IAppAnalytics {
public:
    explicit SimulatedAppAnalytics(std::shared_ptr<AnalyticsSimulation> simulation);

    [[nodiscard]] DependencyCheck CheckDependencies() override;
    [[nodiscard]] AppHandle DefaultApp() const override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(std::string_view name, std::string_view parameterName,
                  std::string_view parameterValue) override;

private:
    std::shared_ptr<AnalyticsSimulation> simulation_;
};

}  // namespace services
