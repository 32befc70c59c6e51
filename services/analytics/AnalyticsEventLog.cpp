#include "services/analytics/AnalyticsEventLog.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <system_error>

#include "engine/base/AppendFile.h"
#include "engine/base/Log.h"

namespace services {
namespace {

std::string Utc(std::chrono::system_clock::time_point at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return std::string(text, length);
}

}  // namespace

AnalyticsEventLog::AnalyticsEventLog(std::filesystem::path file, AnalyticsConfig config)
    : file_(std::move(file)), config_(std::move(config)) {}

void AnalyticsEventLog::Append(AnalyticsEvent event) {
    events_.push_back(std::move(event));
    if (file_.empty()) {
        written_ = events_.size();
        return;
    }
    if (!WritePending() && !reportedFailure_) {
        reportedFailure_ = true;
        engine::Log::Error("Analytics events cannot be written to " + file_.string() +
                           "; they are kept in memory and written once the file can be written");
    }
}

std::string AnalyticsEventLog::JsonLine(const AnalyticsEvent& event) const {
    nlohmann::json line;
    line["seq"] = event.sequence;
    line["event"] = event.name;
    line["params"] = nlohmann::json::object();
    if (!event.parameterName.empty()) {
        line["params"][event.parameterName] = event.parameterValue;
    }
    line["frame"] = event.frame;
    line["gameTime"] = event.gameTime;
    line["timestamp"] = Utc(event.loggedAt);
    line["projectId"] = config_.projectId;
    line["appId"] = config_.appId;
    // Texts from the game are not checked for UTF-8; a bad byte becomes U+FFFD instead of
    // failing the whole line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool AnalyticsEventLog::WritePending() {
    std::error_code ignored;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), ignored);
    }
    std::string lines;
    for (std::size_t i = written_; i < events_.size(); ++i) {
        lines += JsonLine(events_[i]);
        lines += '\n';
    }
    // All of the waiting lines or none: a write cut short by a full disk is taken back, and
    // the same lines are written again whole later.
    if (!engine::AppendFile::AppendTo(file_, lines)) {
        return false;
    }
    written_ = events_.size();
    return true;
}

}  // namespace services
