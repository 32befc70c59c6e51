#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>

#include "services/analytics/AnalyticsConfig.h"

#include "engine/base/Result.h"

namespace services {

// The app's settings for its services, from content/settings.json:
//   {"bannerAdUnitId": "...", "adNetworkAppKey": "", "storeLink": "...",
//    "analytics": {"projectId": "...", "appId": "..."}}
// Every key is required and must be a string; only adNetworkAppKey may be empty. Unknown keys
// are refused, so that a misspelt key is not silently ignored.
struct AppSettings {
    std::string bannerAdUnitId;
    std::string adNetworkAppKey;
    std::string storeLink;
    AnalyticsConfig analytics;

    // The settings, or an error naming the file and the field when the file is missing,
    // malformed or does not hold valid settings.
    static engine::Result<AppSettings> Load(const std::filesystem::path& file);
    // The same for JSON already read; `source` names where it came from in errors.
    static engine::Result<AppSettings> FromJson(const nlohmann::json& json,
                                                std::string_view source);
};

}  // namespace services
