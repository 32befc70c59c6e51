#include "services/analytics/AnalyticsSimulation.h"

#include <cmath>
#include <utility>

namespace services {
namespace {

engine::Result<> CheckSeconds(double value, const char* field) {
    if (std::isfinite(value) && value >= 0.0) {
        return {};
    }
    return engine::Error(std::string("analytics script: ") + field +
                         " must be a number of seconds, 0 or more");
}

}  // namespace

AnalyticsSimulation::AnalyticsSimulation(std::filesystem::path eventFile,
                                         const AnalyticsConfig& config, ServiceReporter reporter)
    : reporter_(std::move(reporter)), config_(config), log_(std::move(eventFile), config) {}

engine::Result<> AnalyticsSimulation::SetScript(const AnalyticsScript& script) {
    for (const auto& [value, field] : {std::pair{script.checkDelay, "checkDelay"},
                                       std::pair{script.coreStartDelay, "coreStartDelay"}}) {
        if (engine::Result<> checked = CheckSeconds(value, field); !checked) {
            return checked;
        }
    }
    script_ = script;
    return {};
}

void AnalyticsSimulation::Report(std::string_view text) const {
    if (reporter_) {
        reporter_("analytics", text);
    }
}

}  // namespace services
