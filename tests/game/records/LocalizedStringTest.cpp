#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/StartupHooks.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/Localization/XmlLocalization/LocalizedString.h"
#include "game/Localization/XmlLocalization/Localizer.h"
#include "game/Localization/XmlLocalization/UILocalizationData.h"
#include "tests/game/support/GameTestWorld.h"

namespace game::testing {
namespace {

LocalizedString AllTen() {
    LocalizedString s;
    s.ko = "ko";
    s.en = "en";
    s.ja = "ja";
    s.de = "de";
    s.es = "es";
    s.id = "id";
    s.zh = "zh";
    s.zhTW = "zhTW";
    s.pt = "pt";
    s.fr = "fr";
    return s;
}

class LocalizedStringTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::OpenInMemory(); }
    void TearDown() override { engine::PlayerPrefs::Close(); }
};

TEST_F(LocalizedStringTest, EachStoredLocaleNumberPicksItsFieldAndOthersReadAsEnglish) {
    const LocalizedString s = AllTen();
    EXPECT_EQ(s.ToString(), "ko") << "an absent localeIndex reads as Korean";
    const struct {
        int index;
        const char* expected;
    } cases[] = {{0, "ko"},   {1, "en"}, {2, "ja"}, {3, "de"},  {4, "es"},  {5, "id"},   {6, "zh"},
                 {7, "zhTW"}, {8, "pt"}, {9, "fr"}, {10, "en"}, {-1, "en"}, {1000, "en"}};
    for (const auto& c : cases) {
        engine::PlayerPrefs::SetInt("localeIndex", c.index);
        EXPECT_EQ(s.ToString(), c.expected) << "localeIndex " << c.index;
    }
}

TEST_F(LocalizedStringTest, AnEmptyOrAbsentTranslationHasNoFallback) {
    LocalizedString s;
    s.ko = "한국어";
    s.en = "";
    engine::PlayerPrefs::SetInt("localeIndex", 1);
    EXPECT_EQ(s.ToString(), "");
    engine::PlayerPrefs::SetInt("localeIndex", 2);  // ja absent
    EXPECT_EQ(s.ToString(), "");
}

TEST_F(LocalizedStringTest, ClearLocaleKeepsOnlyTheSourceText) {
    LocalizedString s = AllTen();
    s.ClearLocale();
    EXPECT_EQ(s.ko, std::optional<std::string>("ko"));
    for (const auto* field : {&s.en, &s.ja, &s.de, &s.es, &s.id, &s.zh, &s.zhTW, &s.pt, &s.fr}) {
        EXPECT_EQ(*field, std::optional<std::string>(""));
    }
}

TEST_F(LocalizedStringTest, TheErrorStringIsEmptyInKoreanOnly) {
    const struct {
        int index;
        const char* expected;
    } cases[] = {{0, ""}, {1, "LocalizedString : Error"}, {3, "LocalizedString : Error"}};
    for (const auto& c : cases) {
        engine::PlayerPrefs::SetInt("localeIndex", c.index);
        EXPECT_EQ(LocalizedString::ErrorString().ToString(), c.expected);
    }
}

TEST_F(LocalizedStringTest, UiTextLookupTakesTheFirstExactKey) {
    UILocalizationData table;
    auto binding = [](std::optional<std::string> key, const char* ko) {
        UILocalizationBinding b;
        b.key = std::move(key);
        b.text.ko = ko;
        return b;
    };
    table.localzationBindings = {binding("Record", "첫째"), binding("Record", "둘째"),
                                 binding(std::string(""), "빈 키"), binding("Start", "시작")};
    EXPECT_EQ(table.GetStringByKey("Record").ko, std::optional<std::string>("첫째"));
    EXPECT_EQ(table.GetStringByKey("record"), LocalizedString::ErrorString());
    EXPECT_EQ(table.GetStringByKey("").ko, std::optional<std::string>("빈 키"));
    EXPECT_EQ(UILocalizationData{}.GetStringByKey("Start"), LocalizedString::ErrorString());

    LocalizedString englishEmpty;
    englishEmpty.ko = "기록";
    englishEmpty.en = "";
    table.localzationBindings.push_back(UILocalizationBinding{std::string("Label"), englishEmpty});
    engine::PlayerPrefs::SetInt("localeIndex", 1);
    EXPECT_EQ(table.GetStringByKey("Label").ToString(), "");
}

// The device language is mapped once per launch, at the earliest start-up stage.
class LocalizerTest : public GameTestWorld {
protected:
    void SetUp() override {
        content_.WriteMinimalGame(1);
        content_.WriteLayout("Empty", R"({"objects": []})");
    }
    void TearDown() override {
        GameTestWorld::TearDown();
        engine::Application::ClearSystemLanguage();
        engine::Application::ForceReachability(std::nullopt);
    }
};

TEST_F(LocalizerTest, TheDeviceLanguageIsStoredAtStartUp) {
    const struct {
        const char* code;
        int expected;
    } cases[] = {{"ko", 0}, {"en", 1}, {"ja", 2},      {"de", 3},      {"es", 4},
                 {"id", 5}, {"zh", 6}, {"zh-Hans", 6}, {"zh-Hant", 7}, {"pt", 8},
                 {"fr", 9}, {"it", 1}, {"ru", 1},      {"", 1}};
    for (const auto& c : cases) {
        engine::Application::SetSystemLanguage(c.code);
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::SetInt("localeIndex", 4);  // left by an earlier run
        ASSERT_TRUE(Launch("Empty", false));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("localeIndex", -99), c.expected) << c.code;
    }
}

TEST_F(LocalizerTest, ASecondInitInTheSameProcessChangesNothing) {
    engine::Application::SetSystemLanguage("ja");
    ASSERT_TRUE(Launch("Empty"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("localeIndex", -1), 2);
    engine::Application::SetSystemLanguage("de");
    engine::StartupHooks::Run(engine::StartupStage::SubsystemRegistration);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("localeIndex", -1), 2);
    EXPECT_EQ(Localizer::CurrentLocale(), Locale::Japanese);
}

}  // namespace
}  // namespace game::testing
