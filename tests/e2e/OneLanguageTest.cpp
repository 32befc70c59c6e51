// Plays every screen of the bundled game under each device language and checks that every
// text shown comes, in the device's language, from the record it was taken from.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Field.h"
#include "engine/ui/RichText.h"
#include "game/GameApp.h"
#include "game/Ingame/GameManager.h"
#include "game/Ingame/UI/ClearUI.h"
#include "game/Ingame/UI/PictureUI.h"
#include "game/Ingame/UI/StageIntroText.h"
#include "game/Ingame/UI/StageTitleText.h"
#include "game/Localization/Legacy/LegacyUse.h"
#include "game/Localization/Legacy/TableTextLineDivider.h"
#include "game/Localization/XmlLocalization/Locale.h"
#include "game/Localization/XmlLocalization/LocalizedString.h"
#include "game/Localization/XmlLocalization/UITextLocalizer.h"
#include "game/Outgame/LocalizationButton.h"
#include "game/Outgame/Record/ChapterHeader.h"
#include "game/Outgame/Record/ClearCountText.h"
#include "game/Outgame/Record/RecordButton.h"
#include "game/ScriptableData/StageChapters.h"
#include "game/ScriptableData/StageData.h"
#include "services/localization/LocalizeStringEvent.h"
#include "tests/e2e/support/BundledGame.h"
#include "tests/e2e/support/BundledGameTest.h"

namespace game {
namespace {

HM_LEGACY_USE_BEGIN

struct DeviceLanguage {
    // The string handed to OnDevice before a launch. It also heads this language's lines in the
    // final report.
    const char* code;
    Locale locale;  // the language every text must be in
};

// The first ten codes expect a language of their own. Italian and Russian expect English, so these
// two rows check the fallback. The test multiplies its expected number of looks by the size of
// this array, so a row can be added without touching that sum.
constexpr std::array<DeviceLanguage, 12> kLanguages{{
    {"ko", Locale::Korean},
    {"en", Locale::English},
    {"ja", Locale::Japanese},
    {"de", Locale::German},
    {"es", Locale::Spanish},
    {"id", Locale::Indonesian},
    {"zh-Hans", Locale::ChineseSimplified},
    {"zh-Hant", Locale::ChineseTraditional},
    {"pt", Locale::Portuguese},
    {"fr", Locale::French},
    {"it", Locale::English},
    {"ru", Locale::English},
}};

// A number outside the enum is printed as it is. The -1 that Read gives to an unexpected table
// locale therefore shows up as "-1" in the report instead of indexing past the names.
std::string LocaleName(int locale) {
    const auto& names = engine::EnumNames<Locale>::names;
    return locale >= 0 && locale < static_cast<int>(names.size())
               ? std::string(names[static_cast<std::size_t>(locale)])
               : std::to_string(locale);
}

// The built-in languages in which a record reads `text`.
std::set<int> LanguagesOf(const LocalizedString& record, const std::string& text) {
    // A set, because one text can read the same in several languages. The numbers come from
    // counting the fields of LocalizedString, so they mean a Locale only as long as the fields are
    // visited in the order of that enum.
    std::set<int> found;
    int locale = 0;
    engine::ForEachField<LocalizedString>([&](const auto& field) {
        // A field without a value counts as empty text. An empty label therefore matches each
        // language the record lacks, and no language that has words.
        if (field.Get(record).value_or(std::string()) == text) {
            found.insert(locale);
        }
        // Counts the fields that did not match too. If only the third field matches, the result is
        // {2}.
        ++locale;
    });
    return found;
}

// The string tables as authored, entry -> table locale code -> text.
using StringTables =
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>>;

// Reads the authored JSON directly, so the texts on screen are compared with the source and not
// with what the game loaded. A missing or malformed file makes the parse throw, which fails the
// test while its fixture is being built.
StringTables ReadStringTables() {
    StringTables tables;
    for (const char* name : {"UITextTable", "CharacterName"}) {
        std::ifstream in(std::string(HM_CONTENT_DIR) + "/StringTables/" + name + ".json");
        const nlohmann::json json = nlohmann::json::parse(in);
        for (const auto& [entry, texts] : json.at("entries").items()) {
            for (const auto& [code, text] : texts.items()) {
                tables[name][entry][code] = text.get<std::string>();
            }
        }
    }
    return tables;
}

// One shown text and the languages of its record that it matches; `exempt` for the language
// button's label, which names the string tables' language on purpose.
struct Reading {
    std::string path;
    std::string text;
    // Describes the source for the failure message only; no check depends on it.
    std::string record;
    // Left empty when the record was found but reads the text in no language. Look reports that as
    // a mismatch.
    std::set<int> languages;
    // Turns false only when Read reaches its end without recognising where the text comes from.
    bool known = true;
    bool exempt = false;
};

class OneLanguageTest : public testing::BundledGameTest {
protected:
    void Launch(const DeviceLanguage& language) {
        app_.reset();
        OnDevice(language.code);
        app_ = testing::StartBundledGame(backend_, 5);
        ASSERT_NE(app_, nullptr);
        drive_.RunSeconds(0.5);
    }

    // A missing object counts as not shown, so this can be polled while a screen is still being
    // built. An object under an inactive parent is not shown either.
    bool Shown(const std::string& path) {
        engine::GameObject* object = drive_.Find(path);
        return object != nullptr && object->activeInHierarchy();
    }
    // The tap goes to a screen position and not to the object itself. Checking first keeps a
    // hidden button from passing its tap to whatever else lies at that point.
    void TapObject(const std::string& path) {
        ASSERT_TRUE(Shown(path)) << path << " is not shown";
        drive_.Tap(engine::HeadlessDriver::ScreenCenterOf(*drive_.Find(path)));
    }
    // PixelToClickPos gives the corner of the answer's pixel. Half a unit more on both axes, such
    // as (300, 700) to (300.5, 700.5), keeps rounding from choosing a neighbour. Needs a stage
    // screen, where a PictureUI exists.
    engine::Vector2 AnswerPoint() {
        PictureUI* picture = drive_.FindComponent<PictureUI>();
        const engine::Vector2 corner = picture->PixelToClickPos(picture->FindAnswerPixel());
        return {corner.x + 0.5f, corner.y + 0.5f};
    }
    // Waits out the touch effect, then a further 0.7 s because the Next button can be locked for
    // the first 0.5 s. The look comes before the popup is closed so that the popup's texts are
    // checked too, and the popup must go before Next is tapped because it lies over the screen.
    void PassResultBanner(const std::string& screen) {
        ASSERT_TRUE(drive_.RunUntil([&] { return Shown("Canvas/Result/Layer"); }, 5.0));
        drive_.RunSeconds(0.7);
        Look(screen);
        if (Shown("Canvas/CentorBanner/Layer")) {
            TapObject("Canvas/CentorBanner/Layer/Close");
        }
        TapObject("Canvas/Result/Layer/Next");
    }

    // Where a text object's words come from, and in which languages that record reads them.
    Reading Read(const engine::GameObject& object, const engine::RichText& text) {
        Reading r;
        r.path = object.Path();
        r.text = text.text();
        const GameManager& game = GameManager::Instance();
        for (const engine::GameObject* o = &object; o != nullptr; o = o->parent()) {
            if (o->GetComponent<LocalizationButton>() != nullptr) {
                r.exempt = true;
                return r;
            }
        }
        if (const auto* localizer = object.GetComponent<UITextLocalizer>()) {
            r.record = "UI text \"" + localizer->_key + "\"";
            r.languages = LanguagesOf(game.uiLocalization.GetStringByKey(localizer->_key), r.text);
            return r;
        }
        if (object.GetComponent<StageTitleText>() != nullptr) {
            // The title's wording and the stage's name, each language with its own.
            r.record = "UI text \"StageTitle\" with the stage's name";
            const LocalizedString format = game.uiLocalization.GetStringByKey("StageTitle");
            const LocalizedString& name = game.SelectedStageData().stageName;
            const auto place = StageChapters::PlaceOf(game.selectedStageIndex);
            int locale = 0;
            engine::ForEachField<LocalizedString>([&](const auto& field) {
                if (StageChapters::FormatTitle(field.Get(format).value_or(std::string()), place,
                                               field.Get(name).value_or(std::string())) == r.text) {
                    r.languages.insert(locale);
                }
                ++locale;
            });
            return r;
        }
        if (object.GetComponent<StageIntroText>() != nullptr) {
            const auto chapter = StageChapters::PlaceOf(game.selectedStageIndex).chapter;
            const std::string key = StageChapters::IntroKey(chapter);
            r.record = "UI text \"" + key + "\"";
            r.languages = LanguagesOf(game.uiLocalization.GetStringByKey(key), r.text);
            return r;
        }
        if (const engine::GameObject* parent = object.parent()) {
            if (const auto* header = parent->GetComponent<ChapterHeader>();
                header != nullptr && header->_text.get() == &text) {
                r.record = "a chapter heading";
                for (std::int32_t chapter = 1;
                     chapter <= StageChapters::ChapterCount(game.StageCount()); ++chapter) {
                    const auto found = LanguagesOf(
                        game.uiLocalization.GetStringByKey(StageChapters::HeadingKey(chapter)),
                        r.text);
                    r.languages.insert(found.begin(), found.end());
                }
                return r;
            }
        }
        if (object.GetComponent<ClearCountText>() != nullptr) {
            r.record = "UI text \"Record\" and the count";
            const std::string first = r.text.substr(0, r.text.find('\n'));
            r.languages = LanguagesOf(game.uiLocalization.GetStringByKey("Record"), first);
            return r;
        }
        if (const auto* event = object.GetComponent<services::LocalizeStringEvent>()) {
            r.record = "string table " + event->_table + " \"" + event->_entry + "\"";
            for (const auto& [code, entry] : tables_[event->_table][event->_entry]) {
                if (TableTextLineDivider::UnescapeLineBreaks(entry) == r.text) {
                    // The three table locales have the built-in numbers 0, 1 and 2.
                    r.languages.insert(code == "ko" ? 0 : code == "en" ? 1 : code == "ja" ? 2 : -1);
                }
            }
            return r;
        }
        if (const engine::GameObject* parent = object.parent()) {
            if (const auto* button = parent->GetComponent<RecordButton>()) {
                const StageData& stage =
                    *game.stageTable->stageDatas.at(static_cast<std::size_t>(button->_stageIndex));
                const std::string prefix = std::to_string(button->_stageIndex + 1) + ". ";
                r.record = "stageName of stage " + std::to_string(button->_stageIndex);
                if (r.text == prefix + "???") {
                    r.exempt = true;  // a locked stage shows no words
                } else if (r.text.starts_with(prefix)) {
                    r.languages = LanguagesOf(stage.stageName, r.text.substr(prefix.size()));
                }
                return r;
            }
        }
        if (const auto* clear = drive_.FindComponent<ClearUI>();
            clear != nullptr && clear->_scriptText.get() == &text) {
            r.record = "clearScript of stage " + std::to_string(game.selectedStageIndex);
            r.languages = LanguagesOf(game.SelectedStageData().clearScript, r.text);
            return r;
        }
        r.known = false;
        return r;
    }

    // Every text shown now: each must read in the language the screen was built in.
    void Look(const std::string& screen) {
        const int expected = expected_;
        std::vector<engine::RichText*> texts;
        // Asks for the components by index until none is left. The list can include texts on
        // inactive objects, which are skipped below.
        for (int i = 0; auto* t = drive_.FindComponent<engine::RichText>(i); ++i) {
            texts.push_back(t);
        }
        ++looks_;
        for (engine::RichText* t : texts) {
            const engine::GameObject& object = t->gameObject();
            if (!object.activeInHierarchy()) {
                continue;
            }
            const Reading r = Read(object, *t);
            // An empty text from an unknown source shows no words and is passed over. An empty
            // text from a known record is still checked, because the record may have words it
            // should have shown.
            if (r.exempt || (!r.known && r.text.empty())) {
                continue;
            }
            ++readings_;
            if (!r.known) {
                Mixed(screen, r.path + " shows \"" + r.text + "\" from no known record");
                continue;
            }
            // One match is enough: a word spelled alike in English and German passes on either
            // device.
            if (r.languages.contains(expected)) {
                continue;
            }
            std::string in;
            for (const int l : r.languages) {
                in += (in.empty() ? "" : ", ") + LocaleName(l);
            }
            Mixed(screen, r.path + " shows \"" + r.text + "\" (" + r.record + ", " +
                              (in.empty() ? std::string("in none of its languages") : "in " + in) +
                              ") instead of " + LocaleName(expected));
        }
    }
    // Collects instead of failing at once, so one run lists the mismatches of all languages and
    // screens together.
    void Mixed(const std::string& screen, const std::string& what) {
        mixed_[code_][screen].push_back(what);
    }

    // One whole play, looking at every screen and layer on the way.
    void Play(const DeviceLanguage& language) {
        // Both are set before the launch because Look and Mixed read them from the fixture.
        code_ = language.code;
        expected_ = static_cast<int>(language.locale);
        Launch(language);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
        Look("menu");
        TapObject("Canvas/SettingsButton");
        drive_.RunFrames(2);
        Look("settings");
        TapObject("Canvas/SettingsLayer/Panel/Close");
        // Takes the connection away to bring up the error layer, and gives it back before the
        // layer is closed so that the play goes on online.
        engine::Application::ForceReachability(engine::NetworkReachability::NotReachable);
        ASSERT_TRUE(drive_.RunUntil([&] { return Shown("Canvas/NetworkError"); }, 5.0));
        Look("network error");
        engine::Application::ForceReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        TapObject("Canvas/NetworkError/OK");
        drive_.RunFrames(2);

        TapObject("Canvas/StartButton");
        drive_.RunSeconds(0.3);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "StageScene");
        Look("stage: talk bubble");
        // Closes the talk bubble; the half second after it lets the picture start to accept taps.
        drive_.Tap({540.0f, 300.0f});
        drive_.RunSeconds(0.5);
        Look("stage: picture");
        drive_.Tap({20.0f, 20.0f});  // background: a miss
        PassResultBanner("stage: result banner");
        ASSERT_TRUE(drive_.RunUntil([&] { return Shown("Canvas/Fail/Layer"); }, 2.0));
        Look("fail screen");
        TapObject("Canvas/Fail/Layer/Ask");
        drive_.RunFrames(2);
        Look("fail screen: video question");
        TapObject("Canvas/Fail/Layer/Question/Yes");
        // The rewarded video has to play to its end and the effect on the answer has to follow
        // before the clear screen opens. The 40 s are only a limit: the wait stops as soon as the
        // layer shows.
        ASSERT_TRUE(drive_.RunUntil([&] { return Shown("Canvas/Clear/Layer"); }, 40.0));
        drive_.RunSeconds(0.3);
        drive_.Tap({540.0f, 1500.0f});  // shows the whole script
        drive_.RunSeconds(0.4);
        Look("clear screen");
        TapObject("Canvas/Clear/Layer/NextStage");
        drive_.RunSeconds(0.3);

        drive_.Tap({540.0f, 300.0f});
        drive_.RunSeconds(0.5);
        // The second stage is won by tapping the answer, so the clear screen is seen both after a
        // video and after a real hit.
        drive_.Tap(AnswerPoint());
        PassResultBanner("stage: result banner");
        ASSERT_TRUE(drive_.RunUntil([&] { return Shown("Canvas/Clear/Layer"); }, 2.0));
        drive_.RunSeconds(0.3);
        drive_.Tap({540.0f, 1500.0f});
        drive_.RunSeconds(0.4);
        Look("clear screen");
        drive_.PressBack();
        drive_.RunFrames(2);

        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
        TapObject("Canvas/RecordButton");
        drive_.RunFrames(2);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "RecordScene");
        Look("record screen");
        TapObject("Canvas/Back");
        drive_.RunFrames(2);
        Look("menu");

        // The language button changes the language of the screens built after it; the menu
        // on screen keeps the one it was built in, all but the button's own label.
        TapObject("Canvas/SettingsButton");
        drive_.RunFrames(2);
        TapObject("Canvas/SettingsLayer/Panel/Language");
        drive_.RunFrames(2);
        Look("settings, language button pressed");
        // Read from the stored pref only after the look above, which still expects the old
        // language. The looks from here on are at newly built screens and expect the new one; the
        // check below makes sure that the button really changed it.
        expected_ = engine::PlayerPrefs::GetInt("localeIndex", -1);
        EXPECT_NE(expected_, static_cast<int>(language.locale));
        TapObject("Canvas/SettingsLayer/Panel/Close");
        TapObject("Canvas/RecordButton");
        drive_.RunFrames(2);
        Look("record screen, after the language button");
        TapObject("Canvas/Back");
        drive_.RunFrames(2);
        Look("menu, after the language button");
    }

    engine::LogCapture log_;  // keeps the launches' log lines off the console
    StringTables tables_ = ReadStringTables();
    std::string code_;
    int expected_ = 0;
    // Device language code, then screen name, then the mismatches. Screens looked at twice under
    // one name share an entry.
    std::map<std::string, std::map<std::string, std::vector<std::string>>> mixed_;
    int looks_ = 0;
    int readings_ = 0;
};

// All languages run in one fixture, so the counters, the mismatches and the captured log add up
// over twelve plays and are judged once at the end.
TEST_F(OneLanguageTest, EveryScreenShowsOneLanguageInEachDeviceLanguage) {
    for (const DeviceLanguage& language : kLanguages) {
        SCOPED_TRACE(language.code);
        Play(language);
    }
    // Every look saw texts: a play that stopped early cannot pass as all one language.
    EXPECT_EQ(looks_, 16 * static_cast<int>(kLanguages.size()));
    // With 192 looks this asks for at least 384 checked texts. It is a total, so a single look may
    // have fewer than two.
    EXPECT_GE(readings_, looks_ * 2);
    std::string report;
    for (const auto& [code, screens] : mixed_) {
        for (const auto& [screen, texts] : screens) {
            for (const std::string& text : texts) {
                report.append(code).append(", ").append(screen).append(": ").append(text) += '\n';
            }
        }
    }
    EXPECT_TRUE(report.empty()) << report;
    // Covers the log lines of all the launches, so an error in any play fails the test even if its
    // texts were right.
    for (const auto& line : log_.lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.message;
    }
}

HM_LEGACY_USE_END

}  // namespace
}  // namespace game
