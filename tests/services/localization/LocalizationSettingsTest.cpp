#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/services/localization/StringTableFixture.h"

namespace services::testing {
namespace {

using engine::LogLevel;

class LocalizationSettingsTest : public StringTableFixture {};

TEST_F(LocalizationSettingsTest, TheLocaleListIsKoreanEnglishJapaneseAndPositionsMapBothWays) {
    const auto& locales = LocalizationSettings::AvailableLocales();
    ASSERT_EQ(locales.size(), 3u);
    const char* codes[] = {"ko", "en", "ja"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(locales[static_cast<std::size_t>(i)].code(), codes[i]);
        EXPECT_EQ(LocalizationSettings::IndexOf(LocaleId(codes[i])), i);
        EXPECT_EQ(LocalizationSettings::LocaleAt(i), LocaleId(codes[i]));
    }
    EXPECT_EQ(LocalizationSettings::IndexOf(LocaleId("fr")), -1);
    EXPECT_EQ(LocalizationSettings::IndexOf(LocaleId()), -1);
    EXPECT_EQ(LocalizationSettings::LocaleAt(-1), std::nullopt);
    EXPECT_EQ(LocalizationSettings::LocaleAt(3), std::nullopt);
}

// Waits for the initialisation from a routine and notes the game time at which it resumed.
class InitWaiter : public engine::Component {
public:
    double resumedAt = -1.0;

protected:
    void Start() override { StartCoroutine(Wait()); }

private:
    engine::Routine Wait() {
        co_await LocalizationSettings::InitializationOperation();
        resumedAt = engine::Time::timeAsDouble();
    }
};

TEST_F(LocalizationSettingsTest, InitialisationCompletesOnTheMainThreadOnceTheDelayHasPassed) {
    constexpr double kStep = 1.0 / 60.0;
    for (const double delay : {LocalizationSettings::kDefaultInitializationDelay, 0.5}) {
        SCOPED_TRACE(delay);
        Relaunch();
        backend_.SetStep(kStep);
        StartWorld("Empty");
        LocalizationSettings::SetInitializationDelay(delay);
        LocalizationSettings::StartInitialization(content_ / "StringTables");
        const engine::AsyncOperation operation = LocalizationSettings::InitializationOperation();
        auto* waiter = engine::GameObject::Create("waiter")->AddComponent<InitWaiter>();

        // The tables are there at once; the operation completes only in a later frame.
        EXPECT_FALSE(operation.isDone());
        EXPECT_EQ(LocalizationSettings::GetLocalizedString("UITextTable", "Title"), "제목");
        double completedAt = -1.0;
        for (int i = 0; i < 60 && completedAt < 0.0; ++i) {
            RunFrames(1);
            if (operation.isDone()) {
                completedAt = world_->time();
            }
        }
        ASSERT_GE(completedAt, 0.0);
        EXPECT_GE(completedAt, delay - 1e-9);
        EXPECT_LT(completedAt, delay + kStep + 1e-9);
        EXPECT_TRUE(LocalizationSettings::IsInitialized());
        EXPECT_FALSE(operation.failed());
        // The waiting routine resumes in the frame of completion.
        EXPECT_DOUBLE_EQ(waiter->resumedAt, completedAt);
    }
}

TEST_F(LocalizationSettingsTest, TheStartupLocaleIsTheDeviceLanguageWhenAvailableOtherwiseEnglish) {
    struct Case {
        const char* device;
        const char* selected;
    };
    for (const Case c : {Case{"ja", "ja"}, Case{"en-GB", "en"}, Case{"ko", "ko"}, Case{"de", "en"},
                         Case{"zh-Hant", "en"}, Case{"", "en"}}) {
        SCOPED_TRACE(c.device);
        Relaunch();
        engine::Application::SetSystemLanguage(c.device);
        // No World: the operation completes at once.
        EXPECT_EQ(LocalizationSettings::SelectedLocale(), LocaleId(c.selected));
        EXPECT_TRUE(LocalizationSettings::InitializationOperation().isDone());
    }
}

TEST_F(LocalizationSettingsTest, SelectingALocaleReadsBackAndRaisesTheEventOnlyOnAChange) {
    engine::Application::SetSystemLanguage("ko");
    StartInitialized();
    std::vector<std::string> raised;
    engine::ScopedSubscription<const LocaleId&> subscription(
        LocalizationSettings::OnSelectedLocaleChanged,
        LocalizationSettings::OnSelectedLocaleChanged.Subscribe(
            [&](const LocaleId& l) { raised.push_back(l.code()); }));

    LocalizationSettings::SetSelectedLocale(LocaleId("en"));
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), LocaleId("en"));
    LocalizationSettings::SetSelectedLocale(LocaleId("en"));
    EXPECT_EQ(raised, std::vector<std::string>{"en"});

    // A locale outside the list reads back as it is; its texts are empty.
    engine::LogCapture log;
    LocalizationSettings::SetSelectedLocale(LocaleId("fr"));
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), LocaleId("fr"));
    EXPECT_EQ(LocalizationSettings::IndexOf(*LocalizationSettings::SelectedLocale()), -1);
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("UITextTable", "Title"), "");
    EXPECT_TRUE(log.ContainsText("\"fr\" is not one of the available locales"));
    EXPECT_EQ(raised, (std::vector<std::string>{"en", "fr"}));
}

TEST_F(LocalizationSettingsTest, LookupsGiveTheSelectedLocalesTextAndEmptyTextsWhenMissing) {
    struct Case {
        const char* locale;
        const char* table;
        const char* entry;
        const char* expected;
    };
    StartInitialized();
    for (const Case c : {
             Case{"ko", "UITextTable", "Title", "제목"},
             Case{"en", "UITextTable", "Title", "Title"},
             Case{"ja", "UITextTable", "Title", "タイトル"},
             Case{"ja", "CharacterName", "Hero", "ハジン"},
             Case{"ja", "UITextTable", "Start", ""},       // null for this locale
             Case{"en", "UITextTable", "KoreanOnly", ""},  // left out for this locale
             Case{"ko", "CharacterName", "Title", ""},     // an entry of the other table
         }) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.table + "/" + c.entry);
        LocalizationSettings::SetSelectedLocale(LocaleId(c.locale));
        EXPECT_EQ(LocalizationSettings::GetLocalizedString(c.table, c.entry), c.expected);
    }
}

TEST_F(LocalizationSettingsTest, UnknownEntriesAndTablesAreLoggedOnceNamingTheFileAndTheEntry) {
    StartInitialized();
    engine::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(LocalizationSettings::GetLocalizedString("UITextTable", "Missing"), "");
        EXPECT_EQ(LocalizationSettings::GetLocalizedString("Dialogue", "Title"), "");
    }
    ASSERT_EQ(log.Count(LogLevel::Error), 2u);
    const std::string& entryError = log.lines()[0].message;
    EXPECT_NE(entryError.find(TableFile("UITextTable").string()), std::string::npos) << entryError;
    EXPECT_NE(entryError.find("\"Missing\""), std::string::npos) << entryError;
    EXPECT_NE(log.lines()[1].message.find("\"Dialogue\""), std::string::npos);
}

TEST_F(LocalizationSettingsTest, ABrokenTableFileIsAnErrorLoggedOnceAndTheOtherTableStillWorks) {
    struct Case {
        const char* what;
        const char* content;  // null: no file
        const char* logged;
    };
    for (const Case c : {
             Case{"missing", nullptr, "does not exist"},
             Case{"malformed", R"({"entries": {"Title": )", "malformed JSON"},
             Case{"not a table", R"(["Title"])", "a string table is a JSON object"},
             Case{"no entries", R"({"Title": {"ko": "제목"}})", "needs an object \"entries\""},
         }) {
        SCOPED_TRACE(c.what);
        Relaunch();
        std::filesystem::remove(TableFile("UITextTable"));
        if (c.content != nullptr) {
            WriteTable("UITextTable", c.content);
        }
        engine::LogCapture log;
        EXPECT_EQ(LocalizationSettings::GetLocalizedString("UITextTable", "Title"), "");
        EXPECT_EQ(LocalizationSettings::GetLocalizedString("UITextTable", "Start"), "");
        EXPECT_EQ(LocalizationSettings::GetLocalizedString("CharacterName", "Hero"), "하진");
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_NE(log.lines()[0].message.find(TableFile("UITextTable").string()), std::string::npos)
            << log.lines()[0].message;
        EXPECT_TRUE(log.ContainsText(c.logged)) << log.lines()[0].message;
    }
}

TEST_F(LocalizationSettingsTest, BadEntriesAndTextsAreSkippedNamingTheFileAndEntryTheRestIsKept) {
    WriteTable("UITextTable", R"({"entries": {
        "Good": {"ko": "좋음", "en": "Good"},
        "Number": 5,
        "Mixed": {"ko": 3, "en": "Fine", "xx": "?"}
    }})");
    engine::LogCapture log;
    LocalizationSettings::SetSelectedLocale(LocaleId("en"));
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("UITextTable", "Good"), "Good");
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("UITextTable", "Mixed"), "Fine");
    LocalizationSettings::SetSelectedLocale(LocaleId("ko"));
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("UITextTable", "Mixed"), "");

    const std::string file = TableFile("UITextTable").string();
    const auto logged = [&](const std::string& part) {
        for (const auto& line : log.lines()) {
            if (line.level == LogLevel::Error && line.message.find(file) != std::string::npos &&
                line.message.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(logged("entry \"Number\": expected an object"));
    EXPECT_TRUE(logged("entry \"Mixed\", locale \"ko\": expected a text"));
    EXPECT_TRUE(logged("entry \"Mixed\": \"xx\" is not an available locale"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

TEST_F(LocalizationSettingsTest, ASecondStartIsIgnoredWithAWarning) {
    StartInitialized();
    LocalizationSettings::SetSelectedLocale(LocaleId("ja"));
    engine::LogCapture log;
    LocalizationSettings::StartInitialization(content_ / "Elsewhere");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), LocaleId("ja"));
    EXPECT_EQ(LocalizationSettings::GetLocalizedString("UITextTable", "Title"), "タイトル");
}

TEST_F(LocalizationSettingsTest, ACompletionPostedByOneLaunchDoesNotCompleteTheNextLaunch) {
    StartWorld("Empty");
    LocalizationSettings::StartInitialization(content_ / "StringTables");  // due at 0.1 s
    Relaunch();
    StartWorld("Empty");
    LocalizationSettings::SetInitializationDelay(1.0);
    LocalizationSettings::StartInitialization(content_ / "StringTables");
    RunFrames(30);
    EXPECT_FALSE(LocalizationSettings::IsInitialized());
    RunFrames(31);
    EXPECT_TRUE(LocalizationSettings::IsInitialized());
}

}  // namespace
}  // namespace services::testing
