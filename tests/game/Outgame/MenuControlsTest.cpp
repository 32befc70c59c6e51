#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameSettings.h"
#include "game/Ingame/GameManager.h"
#include "services/ServiceHub.h"
#include "services/share/ShareRequest.h"
#include "tests/game/Outgame/MenuTestWorld.h"

namespace game::testing {
namespace {

using MenuControlsTest = MenuTestWorld;

TEST_F(MenuControlsTest, StartResumesTheStoredStageKeptInsideTheTable) {
    WriteScreens();  // stages 0..3
    struct StartCase {
        const char* name;
        std::optional<std::int32_t> storedLastPlayed;  // none: a fresh install
        std::int32_t opened;
        bool warned;
    };
    const StartCase cases[] = {
        {"fresh install", std::nullopt, 0, false},
        {"last stage", 3, 3, false},
        {"beyond a table that lost stages", 9, 3, true},
        {"negative, from an edited store", -2, 0, true},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        StoreBeforeLaunch({.isFirstPlay = c.storedLastPlayed ? std::optional(1) : std::nullopt,
                           .lastPlayed = c.storedLastPlayed});
        ASSERT_TRUE(Launch("MenuScene"));
        drive().RunFrames(1);
        engine::LogCapture log;
        TapObject("Canvas/Start");
        EXPECT_EQ(ActiveScene(), "StageScene");
        EXPECT_EQ(GameManager::Instance().selectedStageIndex, c.opened);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_TRUE(log.ContainsText("LastPlayedStageIndex " +
                                         std::to_string(*c.storedLastPlayed) +
                                         " is outside the stage table of 4"));
        }
    }
}

TEST_F(MenuControlsTest, StartWithoutStagesStaysOnTheMenu) {
    WriteScreens(0);
    StoreBeforeLaunch({.isFirstPlay = 1, .lastPlayed = 2});
    ASSERT_TRUE(Launch("MenuScene"));
    drive().RunFrames(1);
    engine::LogCapture log;
    TapObject("Canvas/Start");
    drive().RunFrames(1);
    EXPECT_EQ(ActiveScene(), "MenuScene");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The stage table has no stages; there is nothing to start"));
}

TEST_F(MenuControlsTest, StartAfterPlayingTheFifthStageOpensItAgain) {
    WriteScreens(6);
    ASSERT_TRUE(Launch("MenuScene"));
    drive().RunFrames(1);
    // The stage screen stores the stage it plays; the menu is then reached by the back key.
    TapObject("Canvas/Stage");
    ASSERT_EQ(ActiveScene(), "StageScene");
    GameManager::Instance().selectedStageIndex = 4;
    GameManager::Instance().SetLastPlayedStageIndex(4);
    drive().PressBack();
    drive().RunFrames(1);
    ASSERT_EQ(ActiveScene(), "MenuScene");
    GameManager::Instance().selectedStageIndex = 0;

    TapObject("Canvas/Start");
    EXPECT_EQ(ActiveScene(), "StageScene");
    EXPECT_EQ(GameManager::Instance().selectedStageIndex, 4);
}

TEST_F(MenuControlsTest, ButtonsOpenTheirScreens) {
    WriteScreens();
    ASSERT_TRUE(Launch("MenuScene"));
    drive().RunFrames(1);
    TapObject("Canvas/Records");
    EXPECT_EQ(ActiveScene(), "RecordScene");
    drive().RunFrames(1);
    TapObject("Canvas/Back");
    EXPECT_EQ(ActiveScene(), "MenuScene");
    drive().RunFrames(1);
    TapObject("Canvas/Stage");
    EXPECT_EQ(ActiveScene(), "StageScene");
}

TEST_F(MenuControlsTest, TheBackKeyQuitsOnlyOnTheExactWordAndOtherwiseOpensThatScreen) {
    struct BackCase {
        const char* value;
        bool quits;
        const char* screenAfter;
    };
    const BackCase cases[] = {
        {"quit", true, "MenuScene"},
        {"RecordScene", false, "RecordScene"},
        // Not the word: taken as a screen name, which the screen loader refuses.
        {"Quit", false, "MenuScene"},
        {"", false, "MenuScene"},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.value + "\"");
        WriteScreens(kStages, c.value);
        ASSERT_TRUE(Launch("MenuScene"));
        drive().RunFrames(1);
        engine::LogCapture log;
        drive().PressBack();
        EXPECT_EQ(world().quitRequested(), c.quits);
        EXPECT_EQ(ActiveScene(), c.screenAfter);
        if (!c.quits && c.screenAfter == std::string("MenuScene")) {
            EXPECT_TRUE(log.ContainsText(std::string("Screen \"") + c.value + "\""));
        }
    }

    // The record and stage screens lead back to the menu.
    WriteScreens();
    ASSERT_TRUE(Launch("RecordScene"));
    drive().RunFrames(1);
    drive().PressBack();
    EXPECT_EQ(ActiveScene(), "MenuScene");
    EXPECT_FALSE(world().quitRequested());
}

// As a phone's back button: an open panel closes first, with nothing else done; then the key
// leaves as before.
TEST_F(MenuControlsTest, TheBackKeyClosesAnOpenPanelBeforeItLeaves) {
    struct PanelCase {
        const char* opener;
        const char* panel;
    };
    const PanelCase cases[] = {
        {"Canvas/OpenSettings", "Canvas/SettingsLayer"},
        {"Canvas/Reset", "Canvas/ResetConfirm"},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.panel);
        WriteScreens(kStages, "quit");
        StoreBeforeLaunch({.isFirstPlay = 1, .lastCleared = 2});
        ASSERT_TRUE(Launch("MenuScene"));
        drive().RunFrames(1);
        TapObject(c.opener);
        engine::GameObject* panel = drive().Find(c.panel);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->activeSelf());

        drive().PressBack();
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(world().quitRequested());
        EXPECT_EQ(ActiveScene(), "MenuScene");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LastClearedStageIndex", -9), 2);

        drive().PressBack();
        EXPECT_TRUE(world().quitRequested());
    }
}

TEST_F(MenuControlsTest, QuittingKeepsWhatWasStored) {
    WriteScreens();
    ASSERT_TRUE(Launch("MenuScene"));
    drive().RunFrames(1);
    GameManager::Instance().SetLastPlayedStageIndex(2);
    drive().PressBack();
    ASSERT_TRUE(world().quitRequested());

    ASSERT_TRUE(Relaunch("MenuScene"));
    drive().RunFrames(1);
    TapObject("Canvas/Start");
    EXPECT_EQ(GameManager::Instance().selectedStageIndex, 2);
}

TEST_F(MenuControlsTest, TheShareRequestIsBuiltOnceAndReusedOnEveryScreen) {
    WriteScreens();
    ASSERT_TRUE(Launch("MenuScene"));
    drive().RunFrames(1);
    TapObject("Canvas/Share");

    // Settings read again later no longer change what is shared in this run.
    content_.WriteText("other-settings.json", R"({"bannerAdUnitId": "b", "adNetworkAppKey": "",
        "storeLink": "https://hollowmere.invalid/other",
        "analytics": {"projectId": "p", "appId": "a"}})");
    const engine::Result<> settings = GameSettings::Load(content_.root() / "other-settings.json");
    ASSERT_TRUE(settings) << settings.error();
    TapObject("Canvas/Records");
    drive().RunFrames(1);
    TapObject("Canvas/Share");

    const services::ShareRequest expected{"Hollowmere", "https://hollowmere.invalid/store",
                                          "Hollowmere"};
    EXPECT_EQ(services::ServiceHub::ShareSimulation().requests(),
              (std::vector<services::ShareRequest>{expected, expected}));
    EXPECT_EQ(services::ServiceHub::ShareSimulation().showing(), expected);

    // A new launch builds it anew.
    content_.WriteText("settings.json", R"({"bannerAdUnitId": "b", "adNetworkAppKey": "",
        "storeLink": "https://hollowmere.invalid/updated",
        "analytics": {"projectId": "p", "appId": "a"}})");
    ASSERT_TRUE(Relaunch("MenuScene"));
    drive().RunFrames(1);
    TapObject("Canvas/Share");
    EXPECT_EQ(services::ServiceHub::ShareSimulation().requests(),
              (std::vector<services::ShareRequest>{
                  {"Hollowmere", "https://hollowmere.invalid/updated", "Hollowmere"}}));
}

TEST_F(MenuControlsTest, TheSettingsLayerOnlyShowsAndHides) {
    WriteScreens();
    ASSERT_TRUE(Launch("MenuScene"));
    drive().RunFrames(1);
    engine::GameObject* layer = drive().Find("Canvas/SettingsLayer");
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->activeSelf());  // as the layout has it

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        TapObject("Canvas/OpenSettings");
        EXPECT_TRUE(layer->activeSelf());
        TapObject("Canvas/OpenSettings");  // already open: stays open
        EXPECT_TRUE(layer->activeSelf());
        TapObject("Canvas/SettingsLayer/CloseSettings");
        EXPECT_FALSE(layer->activeSelf());
    }
    // The same layer and its content, on the same screen.
    EXPECT_EQ(drive().Find("Canvas/SettingsLayer"), layer);
    EXPECT_NE(drive().Find("Canvas/SettingsLayer/Title"), nullptr);
    EXPECT_EQ(ActiveScene(), "MenuScene");
}

}  // namespace
}  // namespace game::testing
