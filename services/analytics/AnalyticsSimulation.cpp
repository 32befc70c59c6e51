#include "services/analytics/AnalyticsSimulation.h"

#include <cmath>

namespace services {
namespace {

bool CheckSeconds(double value, const char* field, std::string* error) {
    if (std::isfinite(value) && value >= 0.0) {
        return true;
    }
    if (error != nullptr) {
        *error =
            std::string("analytics script: ") + field + " must be a number of seconds, 0 or more";
    }
    return false;
}

}  // namespace

AnalyticsSimulation::AnalyticsSimulation(std::filesystem::path eventFile,
                                         const AnalyticsConfig& config, ServiceReporter reporter)
    : reporter_(std::move(reporter)), config_(config), log_(std::move(eventFile), config) {}

bool AnalyticsSimulation::SetScript(const AnalyticsScript& script, std::string* error) {
    if (!CheckSeconds(script.checkDelay, "checkDelay", error) ||
        !CheckSeconds(script.coreStartDelay, "coreStartDelay", error)) {
        return false;
    }
    script_ = script;
    return true;
}

void AnalyticsSimulation::Report(std::string_view text) const {
    if (reporter_) {
        reporter_("analytics", text);
    }
}

}  // namespace services
