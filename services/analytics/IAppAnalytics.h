#pragma once

#include <string_view>

#include "services/analytics/AppHandle.h"
#include "services/analytics/DependencyCheck.h"

namespace services {

// The app-analytics SDK: a dependency check before use, the collection switch, and events with
// one string parameter.
class IAppAnalytics {
public:
    virtual ~IAppAnalytics() = default;

    // Starts the check; it completes on the main thread in a later frame.
    [[nodiscard]] virtual DependencyCheck CheckDependencies() = 0;
    [[nodiscard]] virtual AppHandle DefaultApp() const = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName,
                          std::string_view parameterValue) = 0;
};

}  // namespace services
