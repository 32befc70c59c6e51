// The chapters as the player meets them on the stage screen: the title with the stage's place in
// its chapter, the chapter's opening line in the talk bubble, and the closing dialogue between
// a chapter's last clear screen and the next stage.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/ui/RichText.h"
#include "game/Ingame/UI/VisualNovelTalkUI.h"
#include "tests/game/Ingame/StageScreen.h"

namespace game::testing {
namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The tests' stage screen with a title, a chapter-aware bubble line and the closing dialogue box.
std::string ChapterStageScreen() {
    std::string layout = kStageScreen;
    layout = Replaced(layout, R"({"type": "RichText", "text": "Something is wrong here."})",
                      R"({"type": "RichText"}, {"type": "StageIntroText"})");
    layout = Replaced(layout, R"("_failSound": "Sounds/fail"})",
                      R"("_failSound": "Sounds/fail", "_chapterClosingUI": "Canvas/Closing"})");
    layout = Replaced(layout, R"(    {"name": "Stage",)", R"(
    {"name": "Title", "rect": {"sizeDelta": [800, 80], "anchoredPosition": [0, 900]},
     "components": [{"type": "RichText"}, {"type": "StageTitleText"}]},
    {"name": "Closing",
     "components": [{"type": "VisualNovelTalkUI", "_layer": "Canvas/ClosingLayer",
                     "_nameText": "Canvas/ClosingLayer/Name",
                     "_descriptionText": "Canvas/ClosingLayer/Message"},
                    {"type": "ChapterClosingUI", "_talkUI": "Canvas/Closing",
                     "_speaker": "Profiles/Voice"}]},
    {"name": "ClosingLayer", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
     "children": [{"name": "Name", "rect": {"sizeDelta": [600, 80]}, "components": [{"type": "RichText"}]},
                  {"name": "Message", "rect": {"sizeDelta": [600, 200]}, "components": [{"type": "RichText"}]}]},
    {"name": "Stage",)");
    return layout;
}

class ChapterFlowTest : public StageScreenTest {
protected:
    // Fourteen stages: chapter 1 is stages 0-11, chapter 2 the shorter 12-13. Chapter 1 has a
    // closing of two lines, chapter 2 (when `secondClosing`) one of one line.
    void WriteChapters(bool secondClosing) {
        WriteContent(14);
        content_.WriteLayout("StageScene", ChapterStageScreen());
        std::vector<TestContent::Label> labels = {
            {"Record", "기록", "Record"},
            {"StageTitle", "{chapter}장 {number}. {name}", "Chapter {chapter} / {number}. {name}"},
            {"StageIntro", "이상해", "Something is off"},
            {"StageIntro2", "자세히 봐", "Look closely"},
            {"ChapterClosing1_1", "첫째 줄", "First line"},
            {"ChapterClosing1_2", "둘째 줄", "Second line"},
        };
        if (secondClosing) {
            labels.push_back({"ChapterClosing2_1", "끝", "The end"});
        }
        content_.WriteUiTable(labels);
        content_.WritePng("Resources/Profiles/Voice.png", 4, 4,
                          [](int, int) { return engine::Color::White(); });
        content_.WriteText(
            "Resources/Profiles/Voice.json",
            R"({"type": "ProfileData", "characterName": {"ko": "목소리", "en": "The Voice"},
                               "sprite": "Profiles/Voice"})");
    }

    // The stage screen for `stage` with the English built-in texts.
    void OpenInEnglish(std::int32_t stage) {
        PlayStage(0);
        engine::PlayerPrefs::SetInt("localeIndex", 1);
        GameManager::Instance().selectedStageIndex = stage;
        engine::SceneManager::LoadScene("StageScene");
        drive().RunFrames(2);
    }
    std::string TextOf(const std::string& path) const {
        return ComponentAt<engine::RichText>(driver_, "Canvas/" + path).text();
    }
    // Clears the open stage and leaves its clear screen.
    void ClearAndLeave() {
        DismissTalkAndArm();
        TapAndAwaitResult(kAnswerPoint);
        Press("ResultLayer/Next");
        LeaveClearScreen();
        drive().RunFrames(2);
    }
    // A new touch on the dialogue box after its guard time.
    void TouchTheBox() {
        drive().RunSeconds(0.5);
        drive().Tap(kOffPicture);
        drive().RunFrames(1);
    }
};

TEST_F(ChapterFlowTest, TheTitleAndTheBubbleFollowTheStagesChapter) {
    WriteChapters(true);
    struct Case {
        std::int32_t stage;
        const char* title;
        const char* intro;  // chapter 1 has no line of its own: the bubble's fallback
    };
    const Case cases[] = {
        {0, "Chapter 1 / 1. Stage 1", "Something is off"},
        {11, "Chapter 1 / 12. Stage 12", "Something is off"},
        {12, "Chapter 2 / 1. Stage 13", "Look closely"},
        {13, "Chapter 2 / 2. Stage 14", "Look closely"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        OpenInEnglish(c.stage);
        EXPECT_EQ(TextOf("Title"), c.title);
        EXPECT_EQ(TextOf("Bubble/Layer"), c.intro);
    }
}

TEST_F(ChapterFlowTest, AChaptersLastClearPlaysItsClosingBeforeTheNextStage) {
    WriteChapters(true);
    struct Case {
        const char* what;
        std::int32_t stage;
        std::vector<std::string> lines;  // none: straight on
        std::int32_t next;
    };
    const Case cases[] = {
        {"inside a chapter: straight on", 10, {}, 11},
        {"the end of chapter 1", 11, {"First line", "Second line"}, 12},
        {"the table's last stage: the ending, then stage 0", 13, {"The end"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenInEnglish(c.stage);
        ClearAndLeave();
        if (!c.lines.empty()) {
            // Leaving now would resume after the chapter, not at the stage just cleared.
            EXPECT_EQ(Pref("LastPlayedStageIndex"), c.next);
        }
        for (const std::string& line : c.lines) {
            ASSERT_TRUE(Shown("ClosingLayer")) << line;
            EXPECT_EQ(GameManager::Instance().selectedStageIndex, c.stage)
                << "the next stage waits for the closing";
            EXPECT_EQ(TextOf("ClosingLayer/Name"), "The Voice");
            EXPECT_TRUE(TextOf("ClosingLayer/Message").starts_with(line))
                << TextOf("ClosingLayer/Message");
            TouchTheBox();
        }
        drive().RunFrames(2);
        EXPECT_FALSE(Shown("ClosingLayer"));
        EXPECT_EQ(GameManager::Instance().selectedStageIndex, c.next);
        EXPECT_EQ(Pref("LastPlayedStageIndex"), c.next);
        EXPECT_TRUE(Shown("Bubble/Layer")) << "the next stage opens with its talk";
    }
}

TEST_F(ChapterFlowTest, AChapterWithoutClosingLinesGoesStraightOnAndSaysSo) {
    WriteChapters(false);
    OpenInEnglish(13);
    engine::LogCapture log;
    ClearAndLeave();
    EXPECT_FALSE(Shown("ClosingLayer"));
    EXPECT_EQ(GameManager::Instance().selectedStageIndex, 0);
    EXPECT_TRUE(log.ContainsText("\"ChapterClosing2_1\"")) << "the missing closing is named";
}

}  // namespace
}  // namespace game::testing
