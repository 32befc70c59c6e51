#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/reflect/JsonField.h"
#include "game/Localization/Legacy/LegacyUse.h"
#include "game/Localization/Legacy/TableLocalizedString.h"
#include "tests/services/localization/StringTableFixture.h"

HM_LEGACY_USE_BEGIN

namespace game::testing {
namespace {

using services::LocaleId;
using services::LocalizationSettings;

constexpr const char* kError = "LocalizedString Error";

class TableLocalizedStringTest : public services::testing::StringTableFixture {};

TEST_F(TableLocalizedStringTest, ToStringGivesTheFirstBindingOfTheCurrentLocaleElseTheErrorText) {
    using L = TableLocale;
    struct Case {
        const char* what;
        const char* selected;
        std::vector<StringBinding> bindigs;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"two bindings for the same locale: the first wins",
         "ko",
         {{L::English, "Hello"}, {L::Korean, "첫째"}, {L::Korean, "둘째"}},
         "첫째"},
        {"Japanese selected, bindings only for Korean and English",
         "ja",
         {{L::Korean, "안녕"}, {L::English, "Hello"}},
         kError},
        {"no bindings", "ko", {}, kError},
        {"the selected locale is not in the list",
         "fr",
         {{L::Korean, "안녕"}, {L::English, "Hello"}, {L::Japanese, "こんにちは"}},
         kError},
        {"the binding of the current locale has no text",
         "en",
         {{L::Korean, "안녕"}, {L::English, std::nullopt}},
         ""},
        {"the last binding matches",
         "ja",
         {{L::Korean, "안녕"}, {L::English, "Hello"}, {L::Japanese, "こんにちは"}},
         "こんにちは"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalizationSettings::SetSelectedLocale(LocaleId(c.selected));
        const TableLocalizedString message{c.bindigs};
        EXPECT_EQ(message.ToString(), c.expected);
    }
}

TEST_F(TableLocalizedStringTest, ToStringFollowsALocaleChangeAtTheNextCall) {
    const TableLocalizedString message{{{TableLocale::Korean, "안녕"},
                                        {TableLocale::English, "Hello"},
                                        {TableLocale::Japanese, "こんにちは"}}};
    EXPECT_EQ(message.ToString(), "안녕");
    LocalizationSettings::SetSelectedLocale(LocaleId("en"));
    EXPECT_EQ(message.ToString(), "Hello");
}

TEST_F(TableLocalizedStringTest, AuthoredJsonReadsLocalesByNameAndKeepsAbsentTextsAbsent) {
    engine::BindContext ctx;
    ctx.file = "Resources/Talk.json";
    TableLocalizedString message;
    ASSERT_TRUE(engine::ReadJsonFields(nlohmann::json::parse(R"({"bindigs": [
        {"locale": "English", "text": "Hello"},
        {"locale": "Japanese", "text": null},
        {"locale": "Korean", "text": ""}]})"),
                                       message, ctx))
        << ctx.error();
    const std::vector<StringBinding> expected = {{TableLocale::English, "Hello"},
                                                 {TableLocale::Japanese, std::nullopt},
                                                 {TableLocale::Korean, ""}};
    EXPECT_EQ(message.bindigs, expected);

    engine::BindContext bad;
    bad.file = "Resources/Talk.json";
    EXPECT_FALSE(engine::ReadJsonFields(
        nlohmann::json::parse(R"({"bindigs": [{"locale": "German", "text": "Hallo"}]})"), message,
        bad));
    EXPECT_NE(bad.error().find("Resources/Talk.json"), std::string::npos) << bad.error();
    EXPECT_NE(bad.error().find("bindigs[0].locale"), std::string::npos) << bad.error();
}

}  // namespace
}  // namespace game::testing

HM_LEGACY_USE_END
