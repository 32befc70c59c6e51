#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/Ingame/GameManager.h"
#include "game/Outgame/Record/ChapterHeader.h"
#include "game/Outgame/Record/RecordButton.h"
#include "tests/game/Outgame/MenuTestWorld.h"
#include "tests/support/TempDir.h"

namespace game::testing {
namespace {

enum class State { Cleared, Next, Locked };

class RecordScreenTest : public MenuTestWorld {
protected:
    // The record buttons in list order (the list's children).
    std::vector<RecordButton*> Buttons() {
        std::vector<RecordButton*> buttons;
        engine::GameObject* list = drive().Find("Canvas/List");
        if (list != nullptr) {
            for (const auto& child : list->children()) {
                buttons.push_back(child->GetComponent<RecordButton>());
            }
        }
        return buttons;
    }

    void ExpectButton(const RecordButton& b, State state, const std::string& label) {
        const bool playable = state != State::Locked;
        const char* sprite = state == State::Cleared ? "UI/Cleared"
                             : state == State::Next  ? "UI/Unlock"
                                                     : "UI/Lock";
        EXPECT_EQ(b._text->text(), label);
        EXPECT_EQ(b._lockImage->sprite, engine::Resources::Load<engine::Sprite>(sprite)) << label;
        EXPECT_EQ(b._lockImage->color, (playable ? kEnableLock : kDisableLock).color()) << label;
        EXPECT_EQ(b._buttonImage->color, (playable ? kEnableButton : kDisableButton).color())
            << label;
        EXPECT_EQ(b._button->interactable, playable) << label;
    }

    std::string CountText() {
        engine::GameObject* count = drive().Find("Canvas/Count");
        auto* text = count != nullptr ? count->GetComponent<engine::RichText>() : nullptr;
        return text != nullptr ? text->text() : "<no count text>";
    }
};

struct ProgressCase {
    const char* name;
    std::optional<std::int32_t> storedLastCleared;  // none: a fresh install
    std::vector<State> states;
    std::vector<std::string> labels;
    std::string count;
};

TEST_F(RecordScreenTest, EveryButtonShowsTheStateOfTheStoredProgress) {
    using enum State;
    const std::vector<ProgressCase> cases = {
        {"fresh install",
         std::nullopt,
         {Next, Locked, Locked, Locked},
         {"1. ???", "2. ???", "3. ???", "4. ???"},
         "Record\n0 / 4"},
        {"first stage cleared",
         0,
         {Cleared, Next, Locked, Locked},
         {"1. Stage 1", "2. ???", "3. ???", "4. ???"},
         "Record\n1 / 4"},
        {"third stage cleared, second skipped by the table",
         2,
         {Cleared, Cleared, Cleared, Next},
         {"1. Stage 1", "2. Stage 2", "3. Stage 3", "4. ???"},
         "Record\n3 / 4"},
        {"all cleared",
         3,
         {Cleared, Cleared, Cleared, Cleared},
         {"1. Stage 1", "2. Stage 2", "3. Stage 3", "4. Stage 4"},
         "Record\n4 / 4"},
        // A content update took stages away: every stage that is left shows as cleared.
        {"stored index beyond the table",
         9,
         {Cleared, Cleared, Cleared, Cleared},
         {"1. Stage 1", "2. Stage 2", "3. Stage 3", "4. Stage 4"},
         "Record\n10 / 4"},
    };
    WriteScreens();
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.storedLastCleared) {
            StoreBeforeLaunch({.isFirstPlay = 1, .lastCleared = c.storedLastCleared});
        } else {
            StoreBeforeLaunch({});
        }
        ASSERT_TRUE(Launch("RecordScene"));
        drive().RunFrames(2);

        const std::vector<RecordButton*> buttons = Buttons();
        ASSERT_EQ(buttons.size(), c.states.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            ASSERT_NE(buttons[i], nullptr);
            ExpectButton(*buttons[i], c.states[i], c.labels[i]);
        }
        EXPECT_EQ(CountText(), c.count);
    }
}

TEST_F(RecordScreenTest, AnEmptyStageTableGivesAnEmptyList) {
    WriteScreens(0);
    ASSERT_TRUE(Launch("RecordScene"));
    drive().RunFrames(2);
    EXPECT_TRUE(Buttons().empty());
    EXPECT_EQ(CountText(), "Record\n0 / 0");
}

TEST_F(RecordScreenTest, APlayableButtonOpensItsStageAndALockedOneDoesNothing) {
    WriteScreens();
    StoreBeforeLaunch({.isFirstPlay = 1, .lastCleared = 1});  // stage 3 is next, 4 locked

    struct PressCase {
        const char* name;
        std::size_t button;
        std::optional<std::int32_t> opened;  // none: the record screen stays
    };
    const PressCase cases[] = {
        {"cleared", 1, 1},
        {"next", 2, 2},
        {"locked", 3, std::nullopt},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Launch("RecordScene"));
        drive().RunFrames(2);
        const std::vector<RecordButton*> buttons = Buttons();
        ASSERT_EQ(buttons.size(), 4u);

        drive().Tap(engine::HeadlessDriver::ScreenCenterOf(buttons[c.button]->gameObject()));
        if (c.opened) {
            EXPECT_EQ(ActiveScene(), "StageScene");
            EXPECT_EQ(GameManager::Instance().selectedStageIndex, *c.opened);
        } else {
            drive().RunFrames(1);
            EXPECT_EQ(ActiveScene(), "RecordScene");
            EXPECT_EQ(GameManager::Instance().selectedStageIndex, 0);
        }
    }
}

TEST_F(RecordScreenTest, AStageIndexOutsideTheTableIsLockedAndOpensNothing) {
    WriteScreens();
    // A stage button placed by hand in a layout, bound to a stage the table does not have.
    content_.WriteLayout("HandPlacedRecord", R"({"objects": [{"name": "Canvas", "rect": {},
        "components": [{"type": "Canvas"}], "children": [
        {"name": "Stray", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                   "anchoredPosition": [100, 100], "sizeDelta": [400, 200]},
         "components": [{"type": "Image"}, {"type": "Button"},
                        {"type": "RecordButton", "_stageIndex": 6}]}]}]})");
    StoreBeforeLaunch({.isFirstPlay = 1, .lastCleared = 9});

    ASSERT_TRUE(Launch("RecordScene"));
    drive().RunFrames(2);
    std::vector<RecordButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 4u);
    {
        engine::LogCapture log;
        buttons[0]->SetData(6);
        buttons[1]->SetData(-1);
        EXPECT_TRUE(log.ContainsText("stage index 6 is outside the stage table of 4"));
        EXPECT_TRUE(log.ContainsText("stage index -1 is outside the stage table of 4"));
    }
    ExpectButton(*buttons[0], State::Locked, "7. ???");
    ExpectButton(*buttons[1], State::Locked, "0. ???");
    drive().Tap(engine::HeadlessDriver::ScreenCenterOf(buttons[0]->gameObject()));
    drive().RunFrames(1);
    EXPECT_EQ(ActiveScene(), "RecordScene");

    // Never bound, so still pressable: the press is refused rather than selecting stage 6.
    ASSERT_TRUE(Launch("HandPlacedRecord"));
    drive().RunFrames(1);
    engine::LogCapture log;
    TapObject("Canvas/Stray");
    drive().RunFrames(1);
    EXPECT_EQ(ActiveScene(), "HandPlacedRecord");
    EXPECT_EQ(GameManager::Instance().selectedStageIndex, 0);
    EXPECT_TRUE(log.ContainsText("stage index 6 has no stage to open"));
}

TEST_F(RecordScreenTest, AConfirmedResetQuitsAndTheNextLaunchLocksEveryStageButTheFirst) {
    WriteScreens();
    StoreBeforeLaunch({.isFirstPlay = 1, .lastCleared = 2, .lastPlayed = 3});
    ASSERT_TRUE(Launch("MenuScene"));
    RecordServiceReports();
    drive().RunFrames(2);

    // The button only asks; cancelling keeps everything.
    engine::GameObject* confirm = drive().Find("Canvas/ResetConfirm");
    ASSERT_NE(confirm, nullptr);
    TapObject("Canvas/Reset");
    EXPECT_TRUE(confirm->activeSelf());
    EXPECT_FALSE(world().quitRequested());
    TapObject("Canvas/ResetConfirm/Cancel");
    EXPECT_FALSE(confirm->activeSelf());
    EXPECT_FALSE(world().quitRequested());
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFirstPlay", -1), 1);

    TapObject("Canvas/Reset");
    TapObject("Canvas/ResetConfirm/Erase");
    EXPECT_TRUE(world().quitRequested());
    EXPECT_EQ(reports_, std::vector<std::string>{"ad consent reset"});

    ASSERT_TRUE(Relaunch("RecordScene"));
    drive().RunFrames(2);
    const std::vector<RecordButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 4u);
    ExpectButton(*buttons[0], State::Next, "1. ???");
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        ExpectButton(*buttons[i], State::Locked, std::to_string(i + 1) + ". ???");
    }
    EXPECT_EQ(CountText(), "Record\n0 / 4");
    // Only the progress is wiped: the stage that Start resumes stays.
    EXPECT_EQ(GameManager::Instance().LastPlayedStageIndex(), 3);
}

TEST_F(RecordScreenTest, AHeadingOpensEachChapterAndTheButtonsKeepTheirOrder) {
    WriteScreens(14);
    // The list with the heading template, and a heading text for chapter 1 only.
    const std::filesystem::path layout = content_.root() / "Layouts" / "RecordScene.json";
    std::string json = engine::testing::TempDir::ReadFile(layout);
    const std::string field = "\"_recordButtonPrefab\": \"RecordButton\"";
    ASSERT_NE(json.find(field), std::string::npos);
    json.replace(json.find(field), field.size(),
                 field + ", \"_chapterHeaderPrefab\": \"ChapterHeading\"");
    engine::testing::TempDir::WriteFile(layout, json);
    content_.WriteTemplate("ChapterHeading",
                           R"({"name": "ChapterHeading", "rect": {"sizeDelta": [800, 80]},
        "components": [{"type": "RichText"}, {"type": "ChapterHeader", "_text": "#RichText"}]})");
    content_.WriteUiTable({{"Record", "기록", "Record"}, {"Chapter1", "1장", "Chapter 1"}});
    StoreBeforeLaunch({.isFirstPlay = 1, .lastCleared = 12, .lastPlayed = 0});
    ASSERT_TRUE(Launch("RecordScene"));
    drive().RunFrames(2);

    engine::GameObject* list = drive().Find("Canvas/List");
    ASSERT_NE(list, nullptr);
    std::vector<std::string> rows;
    std::vector<const RecordButton*> buttons;
    for (const auto& child : list->children()) {
        if (const auto* header = child->GetComponent<ChapterHeader>()) {
            rows.push_back("heading " + header->_text->text());
        } else if (const auto* button = child->GetComponent<RecordButton>()) {
            rows.push_back(std::to_string(button->_stageIndex));
            buttons.push_back(button);
        }
    }
    std::vector<std::string> expected = {"heading Chapter 1"};
    for (int i = 0; i < 12; ++i) {
        expected.push_back(std::to_string(i));
    }
    // A chapter without a heading text of its own shows its number.
    expected.insert(expected.end(), {"heading - 2 -", "12", "13"});
    EXPECT_EQ(rows, expected);
    // The buttons' states and the count are those of the list without headings.
    ASSERT_EQ(buttons.size(), 14u);
    ExpectButton(*buttons[12], State::Cleared, "13. Stage 13");
    ExpectButton(*buttons[13], State::Next, "14. ???");
    EXPECT_EQ(CountText(), "Record\n13 / 14");
}

}  // namespace
}  // namespace game::testing
