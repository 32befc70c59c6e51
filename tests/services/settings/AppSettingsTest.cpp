#include "services/settings/AppSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/services/ServiceWorld.h"

namespace services {
namespace {

TEST(AppSettingsTest, BundledSettingsLoad) {
    const engine::Result<AppSettings> loaded =
        AppSettings::Load(std::filesystem::path(HM_CONTENT_DIR) / "settings.json");
    ASSERT_TRUE(loaded) << loaded.error();
    const AppSettings& settings = *loaded;
    EXPECT_EQ(settings.bannerAdUnitId, "hollowmere-banner-centre");
    EXPECT_EQ(settings.adNetworkAppKey, "");
    EXPECT_EQ(settings.storeLink, "https://hollowmere.invalid/store");
    EXPECT_FALSE(settings.analytics.projectId.empty());
    EXPECT_FALSE(settings.analytics.appId.empty());
}

class AppSettingsErrorTest : public testing::ServiceWorld {};

TEST_F(AppSettingsErrorTest, BadSettingsNameTheFileAndTheField) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;  // part of the error after the file name
    };
    const Case cases[] = {
        {"missing key",
         R"({"adNetworkAppKey": "", "storeLink": "s", "analytics": {"projectId": "p", "appId": "a"}})",
         R"(field "bannerAdUnitId": missing)"},
        {"missing nested key",
         R"({"bannerAdUnitId": "b", "adNetworkAppKey": "", "storeLink": "s", "analytics": {"projectId": "p"}})",
         R"(field "analytics.appId": missing)"},
        {"wrong type",
         R"({"bannerAdUnitId": "b", "adNetworkAppKey": "", "storeLink": 7, "analytics": {"projectId": "p", "appId": "a"}})",
         R"(field "storeLink": expected a string, found number)"},
        {"analytics not an object",
         R"({"bannerAdUnitId": "b", "adNetworkAppKey": "", "storeLink": "s", "analytics": []})",
         R"(field "analytics": expected an object, found array)"},
        {"empty required text",
         R"({"bannerAdUnitId": "", "adNetworkAppKey": "", "storeLink": "s", "analytics": {"projectId": "p", "appId": "a"}})",
         R"(field "bannerAdUnitId": must not be empty)"},
        {"misspelt key",
         R"({"bannerAdUnitID": "b", "bannerAdUnitId": "b", "adNetworkAppKey": "", "storeLink": "s", "analytics": {"projectId": "p", "appId": "a"}})",
         R"(field "bannerAdUnitID": unknown field)"},
        {"not an object", R"(["bannerAdUnitId"])", "expected an object of settings, found array"},
        {"malformed JSON", "{\"bannerAdUnitId\": \"b\",\n  \"storeLink\" \"s\"}", "malformed JSON"},
    };
    const auto dir = temp_.path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / "settings.json";
        std::ofstream(file, std::ios::trunc) << c.text;
        const engine::Result<AppSettings> loaded = AppSettings::Load(file);
        ASSERT_FALSE(loaded);
        const std::string& error = loaded.error();
        EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }

    const engine::Result<AppSettings> absent = AppSettings::Load(dir / "absent.json");
    ASSERT_FALSE(absent);
    EXPECT_NE(absent.error().find("absent.json"), std::string::npos) << absent.error();
}

}  // namespace
}  // namespace services
