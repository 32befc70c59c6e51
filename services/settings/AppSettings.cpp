#include "services/settings/AppSettings.h"

#include <nlohmann/json.hpp>

#include <initializer_list>

#include "engine/platform/JsonFile.h"

namespace services {
namespace {

struct Reader {
    std::string_view source;
    std::string error;

    bool Fail(std::string_view field, std::string_view what) {
        error =
            std::string(source) + ": field \"" + std::string(field) + "\": " + std::string(what);
        return false;
    }

    static std::string TypeName(const nlohmann::json& j) { return j.type_name(); }

    // Refuses keys that `known` does not list; `prefix` qualifies them in errors.
    bool OnlyKnown(const nlohmann::json& object, std::string_view prefix,
                   std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view k : known) {
                found = found || key == k;
            }
            if (!found) {
                return Fail(std::string(prefix) + key, "unknown field");
            }
        }
        return true;
    }

    bool String(const nlohmann::json& object, std::string_view prefix, const char* key,
                bool mayBeEmpty, std::string& out) {
        const std::string field = std::string(prefix) + key;
        const auto it = object.find(key);
        if (it == object.end()) {
            return Fail(field, "missing");
        }
        if (!it->is_string()) {
            return Fail(field, "expected a string, found " + TypeName(*it));
        }
        out = it->get<std::string>();
        if (!mayBeEmpty && out.empty()) {
            return Fail(field, "must not be empty");
        }
        return true;
    }
};

}  // namespace

engine::Result<AppSettings> AppSettings::Load(const std::filesystem::path& file) {
    const engine::Result<nlohmann::json> json = engine::ReadJsonFile(file);
    if (!json) {
        return json.failure();
    }
    return FromJson(*json, file.string());
}

engine::Result<AppSettings> AppSettings::FromJson(const nlohmann::json& json,
                                                  std::string_view source) {
    Reader r{source, {}};
    if (!json.is_object()) {
        return engine::Error(std::string(source) + ": expected an object of settings, found " +
                             Reader::TypeName(json));
    }
    const auto fail = [&r] { return engine::Error(r.error); };
    AppSettings s;
    if (!r.OnlyKnown(json, "", {"bannerAdUnitId", "adNetworkAppKey", "storeLink", "analytics"}) ||
        !r.String(json, "", "bannerAdUnitId", false, s.bannerAdUnitId) ||
        !r.String(json, "", "adNetworkAppKey", true, s.adNetworkAppKey) ||
        !r.String(json, "", "storeLink", false, s.storeLink)) {
        return fail();
    }
    const auto analytics = json.find("analytics");
    if (analytics == json.end()) {
        r.Fail("analytics", "missing");
        return fail();
    }
    if (!analytics->is_object()) {
        r.Fail("analytics", "expected an object, found " + Reader::TypeName(*analytics));
        return fail();
    }
    if (!r.OnlyKnown(*analytics, "analytics.", {"projectId", "appId"}) ||
        !r.String(*analytics, "analytics.", "projectId", false, s.analytics.projectId) ||
        !r.String(*analytics, "analytics.", "appId", false, s.analytics.appId)) {
        return fail();
    }
    return s;
}

}  // namespace services
