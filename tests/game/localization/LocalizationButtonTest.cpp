#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Outgame/LocalizationButton.h"
#include "tests/services/localization/StringTableFixture.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;
using services::LocaleId;
using services::LocalizationSettings;

class LocalizationButtonTest : public services::testing::StringTableFixture {
protected:
    void SetUp() override {
        StringTableFixture::SetUp();
        scenes_.Add("Menu", [this](engine::Scene& scene, std::vector<engine::Component*>& dormant) {
            engine::GameObject* o = engine::GameObject::CreateIn(
                scene, "LanguageButton", nullptr, std::make_unique<engine::RectTransform>());
            auto button = std::make_unique<engine::Button>();
            auto language = std::make_unique<LocalizationButton>();
            button_ = button.get();
            language_ = language.get();
            if (wired_) {
                language->_button = button.get();
            }
            dormant.push_back(button.get());
            dormant.push_back(language.get());
            o->AttachDormant(std::move(button));
            o->AttachDormant(std::move(language));
        });
    }

    [[nodiscard]] static std::string Selected() {
        const auto locale = LocalizationSettings::SelectedLocale();
        return locale ? locale->code() : "(none)";
    }

    bool wired_ = true;
    engine::Button* button_ = nullptr;
    LocalizationButton* language_ = nullptr;
};

TEST_F(LocalizationButtonTest, ClicksBeforeTheFrameworkHasInitialisedChangeNothing) {
    StartWorld("Menu");
    // A value that no click would store, so that any write shows.
    PlayerPrefs::SetInt("localeIndex", 7);
    for (int i = 0; i < 3; ++i) {
        RunFrames(1);
        button_->Press();
    }
    ASSERT_FALSE(LocalizationSettings::IsInitialized());
    EXPECT_TRUE(language_->_isChanging);
    EXPECT_EQ(Selected(), "ko");
    EXPECT_EQ(PlayerPrefs::GetInt("localeIndex", -99), 7);

    RunUntilInitialized();
    EXPECT_FALSE(language_->_isChanging);
    // Re-selecting the selected locale writes nothing to the store.
    EXPECT_EQ(Selected(), "ko");
    EXPECT_EQ(PlayerPrefs::GetInt("localeIndex", -99), 7);
}

TEST_F(LocalizationButtonTest, APanelClosedAndOpenedAgainBeforeInitialisationStillGetsItsButton) {
    StartWorld("Menu");
    RunFrames(1);
    ASSERT_FALSE(LocalizationSettings::IsInitialized());
    // Hidden with its panel while the wait runs, which ends the wait, and shown again.
    language_->gameObject().SetActive(false);
    RunFrames(1);
    language_->gameObject().SetActive(true);
    RunUntilInitialized();
    RunFrames(1);
    EXPECT_FALSE(language_->_isChanging);
    button_->Press();
    EXPECT_EQ(Selected(), "en");
    EXPECT_EQ(PlayerPrefs::GetInt("localeIndex", -99), 1);
}

TEST_F(LocalizationButtonTest, ClicksCycleKoreanEnglishJapaneseAndStoreEachStep) {
    struct Step {
        const char* selected;
        int stored;
    };
    struct Case {
        const char* what;
        const char* start;
        std::vector<Step> clicks;
    };
    const std::vector<Case> cases = {
        {"from Korean", "ko", {{"en", 1}, {"ja", 2}, {"ko", 0}, {"en", 1}}},
        {"from Japanese", "ja", {{"ko", 0}}},
        {"from a locale outside the list", "fr", {{"ko", 0}, {"en", 1}}},
    };
    StartWorld("Menu");
    RunUntilInitialized();
    RunFrames(1);
    ASSERT_FALSE(language_->_isChanging);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalizationSettings::SetSelectedLocale(LocaleId(c.start));
        for (const Step& step : c.clicks) {
            button_->Press();
            EXPECT_EQ(Selected(), step.selected);
            EXPECT_EQ(PlayerPrefs::GetInt("localeIndex", -99), step.stored);
        }
    }
}

TEST_F(LocalizationButtonTest, AButtonWithoutItsButtonFieldLogsAnErrorNamingTheObject) {
    wired_ = false;
    engine::LogCapture log;
    StartWorld("Menu");
    RunUntilInitialized();
    button_->Press();
    EXPECT_TRUE(log.ContainsText("LocalizationButton on \"LanguageButton\": field \"_button\""));
    EXPECT_EQ(Selected(), "ko");
}

}  // namespace
}  // namespace game::testing
