#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "services/analytics/AnalyticsConfig.h"
#include "services/analytics/AnalyticsEvent.h"

namespace services {

// Where logged analytics events go: every event is kept in memory and, when a file is given,
// appended to it as one JSON line. A file that cannot be written costs one error in the log;
// the events it missed are written as soon as it can be written again.
class AnalyticsEventLog {
public:
    // An empty path keeps the events in memory only.
    AnalyticsEventLog(std::filesystem::path file, AnalyticsConfig config);

    void Append(AnalyticsEvent event);

    [[nodiscard]] const std::vector<AnalyticsEvent>& events() const { return events_; }
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // The JSON line written for an event (without its line break).
    [[nodiscard]] std::string JsonLine(const AnalyticsEvent& event) const;

private:
    bool WritePending();

    std::filesystem::path file_;
    AnalyticsConfig config_;
    std::vector<AnalyticsEvent> events_;
    std::size_t written_ = 0;  // events_[0, written_) are in the file
    bool reportedFailure_ = false;
};

}  // namespace services
