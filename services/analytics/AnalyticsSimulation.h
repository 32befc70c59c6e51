#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "services/ServiceReporter.h"
#include "services/analytics/AnalyticsConfig.h"
#include "services/analytics/AnalyticsEventLog.h"
#include "services/analytics/AnalyticsScript.h"

namespace services {

// What the simulated app-analytics SDK and game-services core share: their script, the event
// log and the state a test or the desktop can read. Main thread only.
class AnalyticsSimulation {
public:
    // An empty `eventFile` keeps events in memory only.
    AnalyticsSimulation(std::filesystem::path eventFile, const AnalyticsConfig& config,
                        ServiceReporter reporter = {});
    AnalyticsSimulation(const AnalyticsSimulation&) = delete;
    AnalyticsSimulation& operator=(const AnalyticsSimulation&) = delete;

    [[nodiscard]] const AnalyticsScript& script() const { return script_; }
    // A negative or non-finite delay is refused (an error naming the field).
    engine::Result<> SetScript(const AnalyticsScript& script);

    [[nodiscard]] const AnalyticsConfig& config() const { return config_; }
    [[nodiscard]] const std::vector<AnalyticsEvent>& events() const { return log_.events(); }
    [[nodiscard]] const std::filesystem::path& eventFile() const { return log_.file(); }

    [[nodiscard]] bool collectionEnabled() const { return collectionEnabled_; }
    [[nodiscard]] bool coreStarted() const { return coreStarted_; }
    [[nodiscard]] bool dataCollectionStarted() const { return dataCollectionStarted_; }

private:
    friend class SimulatedAppAnalytics;
    friend class SimulatedGameServicesCore;

    void Report(std::string_view text) const;

    ServiceReporter reporter_;
    AnalyticsScript script_;
    AnalyticsConfig config_;
    AnalyticsEventLog log_;
    std::uint64_t lastSequence_ = 0;
    bool collectionEnabled_ = true;  // as the SDK starts
    bool coreStarted_ = false;
    bool dataCollectionStarted_ = false;
};

}  // namespace services
