#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/Localization/Legacy/LegacyUse.h"
#include "game/Localization/Legacy/TableLocalizer.h"
#include "tests/services/localization/StringTableFixture.h"

HM_LEGACY_USE_BEGIN

namespace game::testing {
namespace {

using engine::PlayerPrefs;
using services::LocaleId;
using services::LocalizationSettings;

class TableLocalizerTest : public services::testing::StringTableFixture {
protected:
    void SetUp() override {
        StringTableFixture::SetUp();
        scenes_.Add("Localized",
                    [](engine::Scene& scene, std::vector<engine::Component*>& dormant) {
                        engine::GameObject* o = engine::GameObject::CreateIn(
                            scene, "Localizer", nullptr, std::make_unique<engine::Transform>());
                        auto localizer = std::make_unique<TableLocalizer>();
                        dormant.push_back(localizer.get());
                        o->AttachDormant(std::move(localizer));
                    });
    }
};

TEST_F(TableLocalizerTest, TheFirstLocalizerToStartStoresTheCoarseMappingOfTheDeviceLanguage) {
    struct Case {
        const char* device;
        int builtIn;  // what the ten-language mapping stores at app start
        const char* selected;
        int stored;
    };
    for (const Case c : {Case{"zh", 6, "en", 1}, Case{"zh-TW", 7, "en", 1}, Case{"de", 3, "en", 1},
                         Case{"", 1, "en", 1}, Case{"ko", 0, "ko", 0}, Case{"ja", 2, "ja", 2},
                         Case{"en", 1, "en", 1}}) {
        SCOPED_TRACE(c.device);
        Relaunch();
        engine::Application::SetSystemLanguage(c.device);
        StartWorld("Localized");
        EXPECT_EQ(PlayerPrefs::GetInt("localeIndex", -99), c.builtIn);
        RunFrames(1);  // the localizer starts
        EXPECT_EQ(PlayerPrefs::GetInt("localeIndex", -99), c.stored);
        EXPECT_EQ(LocalizationSettings::SelectedLocale(), LocaleId(c.selected));
        EXPECT_EQ(static_cast<int>(TableLocalizer::currentLocale()), c.stored);
    }
}

TEST_F(TableLocalizerTest, ALaterLocalizerStartChangesNothing) {
    engine::Application::SetSystemLanguage("en");
    StartWorld("Localized");
    RunFrames(1);
    TableLocalizer::LocaleChange(TableLocale::Japanese);
    // A second localizer (another screen's, say) starts in the next frame.
    engine::GameObject::Create("Second")->AddComponent<TableLocalizer>();
    RunFrames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("localeIndex", -99), 2);
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), LocaleId("ja"));
}

TEST_F(TableLocalizerTest, TheCurrentLocaleComesFromTheFrameworkNeverFromTheStore) {
    LocalizationSettings::SetSelectedLocale(LocaleId("en"));
    PlayerPrefs::SetInt("localeIndex", 2);
    EXPECT_EQ(TableLocalizer::currentLocale(), TableLocale::English);
    LocalizationSettings::SetSelectedLocale(LocaleId("fr"));
    EXPECT_EQ(static_cast<int>(TableLocalizer::currentLocale()), -1);
}

TEST_F(TableLocalizerTest, ALocaleChangeOutsideTheThreeLocalesIsRefusedAndChangesNothing) {
    LocalizationSettings::SetSelectedLocale(LocaleId("en"));
    PlayerPrefs::SetInt("localeIndex", 1);
    engine::LogCapture log;
    for (const int bad : {3, -1}) {
        TableLocalizer::LocaleChange(static_cast<TableLocale>(bad));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_EQ(PlayerPrefs::GetInt("localeIndex", -99), 1);
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), LocaleId("en"));
}

TEST_F(TableLocalizerTest, GetStringByKeyReturnsTheTextAndLogsEveryDelivery) {
    StartWorld("Empty");
    engine::LogCapture log;
    // Before the tables are ready the text is already there; the log line comes with the
    // framework's first delivery.
    EXPECT_EQ(TableLocalizer::GetStringByKey(StringTable::CharacterName, "Hero"), "하진");
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 0u);
    RunUntilInitialized();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Localized Text: 하진"));

    EXPECT_EQ(TableLocalizer::GetStringByKey(StringTable::UIText, "Title"), "제목");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Localized Text: 제목"));

    // The references stay subscribed: a locale change logs both texts again.
    log.Clear();
    TableLocalizer::LocaleChange(TableLocale::English);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Localized Text: Hajin"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Localized Text: Title"));
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 2u);
}

}  // namespace
}  // namespace game::testing

HM_LEGACY_USE_END
