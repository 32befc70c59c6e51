#include <gtest/gtest.h>

#include <string>

#include "backends/headless/HeadlessDriver.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/Outgame/LicencesUI.h"
#include "tests/game/support/GameTestWorld.h"

namespace game::testing {
namespace {

TEST(LicencesSummaryTest, TheListIsWhatComesBeforeTheFullTexts) {
    const struct {
        const char* name;
        std::string notices;
        std::string summary;
    } cases[] = {
        {"the full texts cut off", "A 1\n  Licence: Zlib\n\n==== Full texts ====\nzlib text\n",
         "A 1\n  Licence: Zlib"},
        {"CRLF line ends", "A 1\r\n\r\n==== Full texts ====\r\ntext\r\n", "A 1"},
        {"no end line: all of it", "A 1\nB 2\n\n", "A 1\nB 2"},
        {"the end line only at a line's start", "A ==== Full texts ====\nB\n",
         "A ==== Full texts ====\nB"},
        {"an end line first: nothing", "==== Full texts ====\ntext\n", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LicencesUI::Summary(c.notices), c.summary);
    }
}

// A menu with a settings layer whose Licences button opens the licences layer: a scroll view
// whose content holds the list's text.
class LicencesUITest : public GameTestWorld {
protected:
    void SetUp() override {
        engine::Application::SetSystemLanguage("en");
        content_.WriteMinimalGame();
        content_.WriteUiTable({{"Start", "시작", "Start"},
                               {"LicencesMissing", "라이선스 목록이 없습니다.",
                                "The list of licences is missing from this copy of the game."}});
        // Rects anchored at the parent's lower-left corner, but for the scroll content and its
        // text, which hang from the top of their parent across its width.
        content_.WriteLayout("MenuScene", R"({"objects": [
  {"name": "Canvas", "rect": {},
   "components": [
     {"type": "Canvas", "referenceResolution": [1080, 1920]},
     {"type": "BackButtonHandler", "_sceneName": "quit"},
     {"type": "LicencesUI", "_licencesLayer": "Canvas/Licences", "_openButton": "Canvas/OpenLicences",
      "_closeButton": "Canvas/Licences/Close", "_listText": "Canvas/Licences/List/Content/Text",
      "_content": "Canvas/Licences/List/Content"}],
   "children": [
     {"name": "OpenLicences", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                       "anchoredPosition": [340, 1200], "sizeDelta": [400, 150]},
      "components": [{"type": "Image"}, {"type": "Button"}]},
     {"name": "Licences", "active": false,
      "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
               "anchoredPosition": [90, 100], "sizeDelta": [900, 1700]},
      "components": [{"type": "Image"}],
      "children": [
        {"name": "Close", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                   "anchoredPosition": [250, 20], "sizeDelta": [400, 120]},
         "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "List", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                  "anchoredPosition": [50, 200], "sizeDelta": [800, 1400]},
         "components": [{"type": "ScrollRect", "content": "Canvas/Licences/List/Content"}],
         "children": [
           {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                        "sizeDelta": [0, 0]},
            "children": [
              {"name": "Text", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                        "sizeDelta": [-40, 0]},
               "components": [{"type": "RichText", "fontSize": 30, "alignment": "TopLeft"}]}]}]}]}]}
]})");
    }
    void TearDown() override {
        GameTestWorld::TearDown();
        engine::Application::ClearSystemLanguage();
        engine::Application::ForceReachability(std::nullopt);
    }

    void Tap(const std::string& path) {
        engine::GameObject* object = drive().Find(path);
        ASSERT_NE(object, nullptr) << path;
        drive().Tap(engine::HeadlessDriver::ScreenCenterOf(*object));
    }
    engine::RichText* ListText() {
        engine::GameObject* text = drive().Find("Canvas/Licences/List/Content/Text");
        return text == nullptr ? nullptr : text->GetComponent<engine::RichText>();
    }
};

TEST_F(LicencesUITest, OpensOnTheListSizedToItsTextAndClosesAgain) {
    std::string notices = "Hollowmere: third-party components\n\n";
    for (int i = 0; i < 40; ++i) {
        notices += "Component" + std::to_string(i) + " 1.0\n  Licence: Zlib\n\n";
    }
    notices += "==== Full texts ====\nThe whole zlib licence, which the list leaves out.\n";
    content_.WriteText("Resources/Notices.txt", notices);
    ASSERT_TRUE(Launch("MenuScene"));
    drive().RunFrames(1);
    engine::GameObject* layer = drive().Find("Canvas/Licences");
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->activeSelf());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Tap("Canvas/OpenLicences");
        EXPECT_TRUE(layer->activeSelf());
        engine::RichText* text = ListText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), LicencesUI::Summary(notices));
        EXPECT_EQ(text->text().find("whole zlib licence"), std::string::npos);
        // The text's rect and the scroll content hold every line, so the end can be scrolled
        // to: 40 entries of three lines are far taller than the 1400 px view.
        const float height = text->Layout().height();
        EXPECT_GT(height, 1400.0f);
        const auto* textRect = text->GetComponent<engine::RectTransform>();
        ASSERT_NE(textRect, nullptr);
        EXPECT_FLOAT_EQ(textRect->rect().height, height);
        const auto* content = drive().Find("Canvas/Licences/List/Content");
        ASSERT_NE(content, nullptr);
        EXPECT_FLOAT_EQ(content->GetComponent<engine::RectTransform>()->rect().height,
                        height + 60.0f);
        Tap("Canvas/Licences/Close");
        EXPECT_FALSE(layer->activeSelf());
    }
}

// The back key closes the open list first, as a phone's back button closes the topmost panel;
// only the next one leaves the menu.
TEST_F(LicencesUITest, TheBackKeyClosesTheListBeforeItQuits) {
    content_.WriteText("Resources/Notices.txt", "Hollowmere: third-party components\n");
    ASSERT_TRUE(Launch("MenuScene"));
    drive().RunFrames(1);
    engine::GameObject* layer = drive().Find("Canvas/Licences");
    ASSERT_NE(layer, nullptr);
    Tap("Canvas/OpenLicences");
    ASSERT_TRUE(layer->activeSelf());

    drive().PressBack();
    EXPECT_FALSE(layer->activeSelf());
    EXPECT_FALSE(world().quitRequested());

    drive().PressBack();
    EXPECT_TRUE(world().quitRequested());
}

TEST_F(LicencesUITest, WithoutTheNoticesFileTheLayerSaysSoAndTheLogNamesIt) {
    engine::LogCapture log;
    ASSERT_TRUE(Launch("MenuScene"));
    drive().RunFrames(1);
    Tap("Canvas/OpenLicences");
    engine::RichText* text = ListText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "The list of licences is missing from this copy of the game.");
    bool named = false;
    for (const auto& line : log.lines()) {
        named = named || (line.level == engine::LogLevel::Warning &&
                          line.message.find("\"Notices\"") != std::string::npos);
    }
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace game::testing
