#include "services/analytics/SimulatedGameServicesCore.h"

#include "engine/base/Log.h"
#include "services/MainThreadReports.h"

namespace services {

SimulatedGameServicesCore::SimulatedGameServicesCore(
    std::shared_ptr<AnalyticsSimulation> simulation)
    : simulation_(std::move(simulation)) {}

engine::AsyncOperation SimulatedGameServicesCore::InitializeAsync() {
    // A running start is shared, a finished one answered as it ended; only a failed start is
    // tried again.
    if (startRequested_ && (!start_.isDone() || !start_.failed())) {
        return start_;
    }
    simulation_->Report("analytics services start requested");
    startRequested_ = true;
    start_ = engine::AsyncOperation();
    const AnalyticsScript& script = simulation_->script();
    MainThreadReports::PostAfter(
        script.coreStartDelay,
        [simulation = simulation_, operation = start_, fails = script.coreStartFails,
         message = script.coreFailureMessage]() mutable {
            if (fails) {
                simulation->Report("analytics services start failed " + message);
                operation.Fail(message);
            } else {
                simulation->coreStarted_ = true;
                simulation->Report("analytics services started");
                operation.Complete();
            }
        },
        "game services");
    return start_;
}

void SimulatedGameServicesCore::StartDataCollection() {
    if (!simulation_->coreStarted_) {
        engine::Log::Warning(
            "Game-services analytics cannot collect data before the core has started");
        simulation_->Report("analytics data collection refused: core not started");
        return;
    }
    simulation_->dataCollectionStarted_ = true;
    simulation_->Report("analytics data collection started");
}

}  // namespace services
