#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/AppAnalyticsManager.h"
#include "game/Ingame/GameManager.h"
#include "game/Managers/AppUpdateEventHandler.h"
#include "game/Managers/NetworkErrorHandler.h"
#include "game/Outgame/BGMSetting.h"
#include "services/ServiceHub.h"
#include "tests/game/support/GameTestWorld.h"

namespace game::testing {
namespace {

// A first screen whose text asks for a UI label while it is created (so the game manager is
// created before the version handler starts), and one without.
constexpr const char* kLabelScreen = R"({"objects": [
  {"name": "Label", "rect": {}, "components": [{"type": "RichText"},
                                               {"type": "UITextLocalizer", "_key": "Record"}]}]})";

class AppUpdateTest : public GameTestWorld {
protected:
    void SetUp() override {
        content_.WriteMinimalGame(30);
        content_.WriteLayout("Labelled", kLabelScreen);
        content_.WriteLayout("Empty", R"({"objects": []})");
    }
    // A store as an earlier launch of `version` left it.
    void StoreEarlierLaunch(const std::string& version, int cleared, int played) {
        engine::PlayerPrefs::Open(content_.dataDir());
        engine::PlayerPrefs::SetInt("IsFirstPlay", 1);
        engine::PlayerPrefs::SetString("LastVersion", version);
        engine::PlayerPrefs::SetInt("LastClearedStageIndex", cleared);
        engine::PlayerPrefs::SetInt("LastPlayedStageIndex", played);
        engine::PlayerPrefs::Close();
    }
};

TEST_F(AppUpdateTest, AFreshInstallWithTheGameManagerFirstRunsTheUpdateStepFromNothing) {
    engine::LogCapture log;
    ASSERT_TRUE(Launch("Labelled"));
    drive().RunFrames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastClearedStageIndex", 99), -1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "Updated  to " + engine::Application::version()));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "FirstPlay"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastPlayedStageIndex"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastVersion", ""), engine::Application::version());
}

TEST_F(AppUpdateTest, AHandlerThatReadsTheFirstPlayFlagFirstRunsTheFirstPlayStepOnly) {
    engine::LogCapture log;
    ASSERT_TRUE(Launch("Empty"));
    drive().RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "FirstPlay"));
    EXPECT_FALSE(log.ContainsText("Updated "));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFirstPlay", 0), 1);
    EXPECT_TRUE(AppUpdateEventHandler::Instance().IsFirstPlay());
}

TEST_F(AppUpdateTest, TheUpdateFromOneElevenRepairsTheLastPlayedStage) {
    const struct {
        const char* version;
        int cleared;
        int expectedPlayed;
    } cases[] = {{"1.11", 7, 8},
                 {"1.11", 29, 29},
                 // An edited store: one more than the largest index does not fit 32 bits.
                 {"1.11", 2147483647, 29},
                 {"1.10", 7, 3},
                 {"1.12x", 7, 3}};
    for (const auto& c : cases) {
        StoreEarlierLaunch(c.version, c.cleared, 3);
        engine::LogCapture log;
        std::string seen = "none";
        ASSERT_TRUE(Launch("Empty"));
        AppUpdateEventHandler::Instance().OnUpdate.Subscribe(
            [&](const std::string& v) { seen = v; });
        drive().RunFrames(1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LastPlayedStageIndex", -1), c.expectedPlayed)
            << c.version << " with " << c.cleared << " cleared";
        EXPECT_EQ(seen, c.version);
        EXPECT_TRUE(log.Contains(
            engine::LogLevel::Info,
            std::string("Updated ") + c.version + " to " + engine::Application::version()));
    }
}

TEST_F(AppUpdateTest, TheSameVersionRaisesNothingAndLogsNothing) {
    StoreEarlierLaunch(engine::Application::version(), 2, 1);
    engine::LogCapture log;
    ASSERT_TRUE(Launch("Empty"));
    drive().RunFrames(2);
    EXPECT_FALSE(log.ContainsText("Updated"));
    EXPECT_FALSE(log.ContainsText("FirstPlay"));
    EXPECT_FALSE(AppUpdateEventHandler::Instance().UpdatedInThisPlay());
}

constexpr const char* kAnalyticsScreen = R"({"objects": [
  {"name": "Analytics", "components": [{"type": "AppAnalyticsManager"}, {"type": "ServiceAnalyticsManager"}]}]})";

// Everything a launch's managers and screen objects kept goes with it; the stored progress is
// all that the next launch sees of it.
TEST_F(AppUpdateTest, ARelaunchMakesItsManagersAfreshAndKeepsOnlyWhatWasStored) {
    ASSERT_TRUE(Launch("Empty"));
    drive().RunFrames(1);
    GameManager& first = GameManager::Instance();
    first.selectedStageIndex = 5;
    first._isRestart = true;
    first.SetLastClearedStageIndex(4);
    const std::weak_ptr<StageTable> firstTable = first.stageTable;
    BGMSetting::isPlayingBGM() = true;
    AppAnalyticsManager::isInit() = true;

    ASSERT_TRUE(Relaunch("Empty"));
    EXPECT_TRUE(firstTable.expired()) << "the last launch's manager and its table are gone";
    const GameManager& next = GameManager::Instance();
    EXPECT_EQ(next.selectedStageIndex, 0);
    EXPECT_FALSE(next._isRestart);
    EXPECT_EQ(next.LastClearedStageIndex(), 4);
    EXPECT_FALSE(BGMSetting::isPlayingBGM());
    EXPECT_FALSE(AppAnalyticsManager::isInit());
}

class AnalyticsTest : public GameTestWorld {
protected:
    void SetUp() override {
        content_.WriteMinimalGame(1);
        content_.WriteLayout("Analytics", kAnalyticsScreen);
        content_.WriteLayout("Empty", R"({"objects": []})");
    }
    static void Script(const std::function<void(services::AnalyticsScript&)>& change) {
        services::AnalyticsScript script = services::ServiceHub::AnalyticsSimulation().script();
        change(script);
        ASSERT_TRUE(services::ServiceHub::AnalyticsSimulation().SetScript(script));
    }
    static int ScreenViews() {
        int n = 0;
        for (const auto& e : services::ServiceHub::AnalyticsSimulation().events()) {
            n += e.name == "screen_view" ? 1 : 0;
        }
        return n;
    }
};

TEST_F(AnalyticsTest, OneScreenViewPerRunAndASecondScreenDoesNothing) {
    ASSERT_TRUE(Launch("Analytics"));
    drive().RunSeconds(0.5);
    EXPECT_TRUE(AppAnalyticsManager::isInit());
    EXPECT_EQ(ScreenViews(), 1);
    engine::SceneManager::LoadScene("Analytics");
    drive().RunSeconds(0.5);
    EXPECT_EQ(ScreenViews(), 1);
}

TEST_F(AnalyticsTest, AFailedDependencyCheckIsTriedAgainOnTheNextScreen) {
    ASSERT_TRUE(Launch("Empty"));
    Script([](auto& s) { s.checkStatus = services::DependencyStatus::UnavailableMissing; });
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Analytics");
    drive().RunSeconds(0.5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AppAnalyticsManager Error"));
    EXPECT_FALSE(AppAnalyticsManager::isInit());
    EXPECT_EQ(ScreenViews(), 0);

    Script([](auto& s) { s.checkStatus = services::DependencyStatus::Available; });
    engine::SceneManager::LoadScene("Analytics");
    drive().RunSeconds(0.5);
    EXPECT_TRUE(AppAnalyticsManager::isInit());
    EXPECT_EQ(ScreenViews(), 1);
}

TEST_F(AnalyticsTest, AFailedGameServicesStartIsLoggedWithItsMessageAndNotRetried) {
    ASSERT_TRUE(Launch("Empty"));
    Script([](auto& s) {
        s.coreStartFails = true;
        s.coreFailureMessage = "no project";
    });
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Analytics");
    drive().RunSeconds(0.5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Game services analytics initialization failed: no project"));
    engine::SceneManager::LoadScene("Analytics");
    drive().RunSeconds(0.5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

constexpr const char* kNetworkScreen = R"({"objects": [
  {"name": "Canvas", "rect": {"sizeDelta": [1080, 1920]}, "components": [{"type": "Canvas"}],
   "children": [
     {"name": "Watch", "rect": {}, "components": [{"type": "NetworkErrorUI", "_layer": "Canvas/Error"}]},
     {"name": "Error", "active": false, "rect": {}}]}]})";

class NetworkWatchTest : public GameTestWorld {
protected:
    void SetUp() override {
        content_.WriteMinimalGame(1);
        content_.WriteLayout("Menu", kNetworkScreen);
        content_.WriteLayout("Empty", R"({"objects": []})");
    }
    void TearDown() override {
        GameTestWorld::TearDown();
        engine::Application::ClearSystemLanguage();
        engine::Application::ForceReachability(std::nullopt);
    }
    static void Net(engine::NetworkReachability r) { engine::Application::ForceReachability(r); }
    bool ErrorShown() { return world().activeScene().Find("Canvas/Error")->activeSelf(); }
};

TEST_F(NetworkWatchTest, ALossShowsTheLayerInTheNextFrameAndEachLossIsReportedOnce) {
    using R = engine::NetworkReachability;
    ASSERT_TRUE(Launch("Menu"));
    int losses = 0;
    NetworkErrorHandler::Instance().OnDisconnectInternet.Subscribe([&] { ++losses; });
    drive().RunFrames(2);
    EXPECT_FALSE(ErrorShown());
    Net(R::NotReachable);
    drive().RunFrames(1);
    EXPECT_TRUE(ErrorShown());
    drive().RunFrames(3);
    Net(R::ReachableViaCarrierDataNetwork);
    drive().RunFrames(2);
    Net(R::ReachableViaLocalAreaNetwork);  // mobile data to local network: nothing
    drive().RunFrames(2);
    Net(R::NotReachable);
    drive().RunFrames(2);
    EXPECT_EQ(losses, 2);
}

TEST_F(NetworkWatchTest, AStartWithoutConnectionShowsTheLayerInTheFirstFrame) {
    Net(engine::NetworkReachability::NotReachable);
    networkChosen_ = true;
    ASSERT_TRUE(Launch("Menu"));
    drive().RunFrames(1);
    EXPECT_TRUE(ErrorShown());
}

TEST_F(NetworkWatchTest, AScreenOpenedWhileStillOfflineDoesNotShowItsLayer) {
    ASSERT_TRUE(Launch("Menu"));
    drive().RunFrames(1);
    Net(engine::NetworkReachability::NotReachable);
    drive().RunFrames(1);
    engine::SceneManager::LoadScene("Menu");
    drive().RunFrames(2);
    EXPECT_FALSE(ErrorShown());
}

}  // namespace
}  // namespace game::testing
