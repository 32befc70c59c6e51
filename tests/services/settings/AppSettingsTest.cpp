#include "services/settings/AppSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/services/ServiceWorld.h"

namespace services {
namespace {

TEST(AppSettingsTest, BundledSettingsLoad) {
    AppSettings settings;
    std::string error;
    ASSERT_TRUE(
        AppSettings::Load(std::filesystem::path(HM_CONTENT_DIR) / "settings.json", settings, error))
        << error;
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
        AppSettings settings;
        settings.storeLink = "unchanged";
        std::string error;
        EXPECT_FALSE(AppSettings::Load(file, settings, error));
        EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(settings.storeLink, "unchanged");
    }

    AppSettings settings;
    std::string error;
    EXPECT_FALSE(AppSettings::Load(dir / "absent.json", settings, error));
    EXPECT_NE(error.find("absent.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace services
