#include "services/analytics/SimulatedAppAnalytics.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "services/MainThreadReports.h"

namespace services {

SimulatedAppAnalytics::SimulatedAppAnalytics(std::shared_ptr<AnalyticsSimulation> simulation)
    : simulation_(std::move(simulation)) {}

DependencyCheck SimulatedAppAnalytics::CheckDependencies() {
    simulation_->Report("analytics dependency check requested");
    DependencyCheck check;
    const AnalyticsScript& script = simulation_->script();
    // The check keeps the simulation alive: a caller waiting on it hears the answer even if
    // the services are replaced meanwhile.
    MainThreadReports::PostAfter(
        script.checkDelay,
        [simulation = simulation_, check, status = script.checkStatus]() mutable {
            simulation->Report("analytics dependency check " +
                               std::string(engine::EnumToName(status)));
            check.Complete(status);
        },
        "app analytics");
    return check;
}

AppHandle SimulatedAppAnalytics::DefaultApp() const {
    const AnalyticsConfig& config = simulation_->config();
    return AppHandle{"[DEFAULT]", config.projectId, config.appId};
}

void SimulatedAppAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    simulation_->collectionEnabled_ = enabled;
    simulation_->Report(enabled ? "analytics collection on" : "analytics collection off");
}

void SimulatedAppAnalytics::LogEvent(std::string_view name, std::string_view parameterName,
                                     std::string_view parameterValue) {
    if (name.empty()) {
        engine::Log::Error("Analytics event without a name was not logged");
        simulation_->Report("analytics event rejected: no name");
        return;
    }
    std::string description = "analytics event " + std::string(name);
    if (!parameterName.empty()) {
        description += ' ' + std::string(parameterName) + '=' + std::string(parameterValue);
    }
    if (!simulation_->collectionEnabled_) {
        simulation_->Report(description + " dropped: collection off");
        return;
    }
    AnalyticsEvent event;
    event.sequence = ++simulation_->lastSequence_;
    event.name = name;
    event.parameterName = parameterName;
    event.parameterValue = parameterValue;
    if (engine::World::HasCurrent()) {
        event.frame = engine::World::Current().frameCount();
        event.gameTime = engine::World::Current().time();
    }
    event.loggedAt = std::chrono::system_clock::now();
    simulation_->log_.Append(std::move(event));
    simulation_->Report(description);
}

}  // namespace services
