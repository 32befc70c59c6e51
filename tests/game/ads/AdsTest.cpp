#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/Ingame/UI/CentorBannerUI.h"
#include "game/Managers/AdManager.h"
#include "game/Managers/InterstitialadAd.h"
#include "services/ServiceHub.h"
#include "tests/game/support/AdReports.h"
#include "tests/game/support/GameTestWorld.h"

namespace game::testing {
namespace {

constexpr const char* kPopupScreen = R"({"objects": [
  {"name": "Canvas", "rect": {"sizeDelta": [1080, 1920]}, "components": [{"type": "Canvas"}],
   "children": [
     {"name": "Popup", "rect": {}, "components": [
        {"type": "CentorBannerUI", "_layer": "Canvas/Popup/Layer", "_closeButton": "Canvas/Popup/Layer/Close"}],
      "children": [
        {"name": "Layer", "active": false, "rect": {"sizeDelta": [900, 900]},
         "children": [{"name": "Close", "rect": {"anchoredPosition": [400, 400], "sizeDelta": [100, 100]},
                       "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]}]})";

constexpr const char* kSpawnerScreen = R"({"objects": [
  {"name": "Spawner", "components": [{"type": "BannerAdSpawner", "_bannerAdPosition": "Bottom",
                                      "_bannerAdType": "MediumRectangle"}]}]})";

class AdsTest : public GameTestWorld {
protected:
    void SetUp() override {
        content_.WriteMinimalGame(1);
        content_.WriteLayout("Empty", R"({"objects": []})");
        content_.WriteLayout("Popup", kPopupScreen);
        content_.WriteLayout("Spawner", kSpawnerScreen);
    }
    // The ad layer's start-up completes `delay` seconds after the first request.
    static void Script(const std::function<void(services::AdScript&)>& change) {
        services::AdScript script = services::ServiceHub::AdSimulation().script();
        change(script);
        ASSERT_TRUE(services::ServiceHub::AdSimulation().SetScript(script));
    }
    void StartAds() {
        (void)AdManager::Instance();  // creating it starts the ad platforms
        drive().RunUntil([] { return AdManager::Instance().IsLoaded(); }, 5.0);
        ASSERT_TRUE(AdManager::Instance().IsLoaded());
    }
    CentorBannerUI* Popup() { return drive().FindComponent<CentorBannerUI>(); }
};

TEST_F(AdsTest, InterstitialsComeOnTheFifthAndNinthOfTenAttemptsFromAFreshInstall) {
    ASSERT_TRUE(Launch("Empty"));
    StartAds();
    AdReports reports;
    std::vector<int> shownAt;
    for (int attempt = 1; attempt <= 10; ++attempt) {
        const int before = reports.Count("ad interstitial show");
        InterstitialadAd::TryShowAd(nullptr);
        drive().RunSeconds(2.5);  // the interstitial closes by itself
        if (reports.Count("ad interstitial show") > before) {
            shownAt.push_back(attempt);
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{5, 9}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("adCount", -1), 2);
}

TEST_F(AdsTest, AStoredCountOfThreeShowsOnTheSecondAttemptAndRestartsAtOne) {
    ASSERT_TRUE(Launch("Empty"));
    StartAds();
    engine::PlayerPrefs::SetInt("adCount", 3);
    std::vector<bool> reported;
    InterstitialadAd::TryShowAd([&](bool shown) { reported.push_back(shown); });
    EXPECT_EQ(reported, std::vector<bool>{false}) << "nothing due: false at once";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("adCount", -1), 4);
    EXPECT_TRUE(InterstitialadAd::NextTryIsShowAd());
    InterstitialadAd::TryShowAd([&](bool shown) { reported.push_back(shown); });
    EXPECT_EQ(engine::PlayerPrefs::GetInt("adCount", -1), 1);
    EXPECT_FALSE(InterstitialadAd::NextTryIsShowAd());
    drive().RunSeconds(2.5);
    EXPECT_EQ(reported, (std::vector<bool>{false, true})) << "true once the interstitial closed";
}

TEST_F(AdsTest, BannerReportsGoToTheLatestRequestOnceAndNeverToOneMadeBeforeStartUp) {
    ASSERT_TRUE(Launch("Empty"));
    Script([](services::AdScript& s) {
        s.startupDelay = 0.5;
        s.bannerLoadLatency = 0.3;
    });
    int early = 0;
    EXPECT_FALSE(AdManager::Instance().ShowBanner(services::BannerPosition::Bottom,
                                                  services::BannerType::MediumRectangle,
                                                  [&](bool) { ++early; }));
    StartAds();

    std::vector<std::string> calls;
    AdManager& ads = AdManager::Instance();
    EXPECT_TRUE(
        ads.ShowBanner(services::BannerPosition::Bottom, services::BannerType::MediumRectangle,
                       [&](bool ok) { calls.push_back(ok ? "first ok" : "first failed"); }));
    EXPECT_TRUE(
        ads.ShowBanner(services::BannerPosition::Bottom, services::BannerType::MediumRectangle,
                       [&](bool ok) { calls.push_back(ok ? "second ok" : "second failed"); }));
    drive().RunSeconds(1.0);  // two load results arrive
    EXPECT_EQ(calls, std::vector<std::string>{"second ok"});
    EXPECT_EQ(early, 0);
}

TEST_F(AdsTest, ASpawnerRequestsItsBannerOnceAdvertisingIsReady) {
    ASSERT_TRUE(Launch("Empty"));
    Script([](services::AdScript& s) { s.startupDelay = 0.5; });
    AdReports reports;
    engine::SceneManager::LoadScene("Spawner");
    drive().RunSeconds(0.3);
    EXPECT_EQ(reports.Count("ad banner show"), 0) << "nothing before start-up";
    drive().RunUntil([] { return AdManager::Instance().IsLoaded(); });
    drive().RunFrames(2);
    EXPECT_EQ(reports.Count("ad banner show Bottom MediumRectangle"), 1);

    engine::SceneManager::LoadScene("Spawner");  // opened again, after start-up
    drive().RunFrames(3);
    EXPECT_EQ(reports.Count("ad banner show Bottom MediumRectangle"), 3)
        << "twice: Start and first frame";
}

TEST_F(AdsTest, ThePopupShowsOnlyWhenArmedAndLoadedAndTheCloseButtonBringsBackTheBottomBanner) {
    ASSERT_TRUE(Launch("Popup"));
    Script([](services::AdScript& s) { s.bannerLoadLatency = 2.0; });
    StartAds();
    AdReports reports;
    CentorBannerUI* popup = Popup();
    ASSERT_NE(popup, nullptr);

    popup->OpenUI();  // the tap: a banner is requested, hidden
    drive().RunSeconds(0.5);
    popup->ShowBanner();  // armed before the load
    drive().RunSeconds(1.0);
    EXPECT_FALSE(popup->_layer->activeSelf()) << "armed but still loading";
    drive().RunSeconds(0.6);
    EXPECT_TRUE(popup->_layer->activeSelf()) << "shown in the first frame after the load";
    ASSERT_EQ(services::ServiceHub::AdSimulation().State().views.size(), 1u);
    EXPECT_TRUE(services::ServiceHub::AdSimulation().State().views[0].visible());

    int closes = 0;
    popup->OnClose.Subscribe([&] { ++closes; });
    const engine::Vector2 close = engine::HeadlessDriver::ScreenCenterOf(
        *world().activeScene().Find("Canvas/Popup/Layer/Close"));
    drive().Tap(close);
    EXPECT_FALSE(popup->_layer->activeSelf());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(reports.Count("ad banner show Bottom MediumRectangle"), 1);
}

TEST_F(AdsTest, ALoadedPopupThatIsNeverArmedStaysHiddenAndADelayIsHonoured) {
    ASSERT_TRUE(Launch("Popup"));
    Script([](services::AdScript& s) { s.bannerLoadLatency = 1.0; });
    StartAds();
    CentorBannerUI* popup = Popup();
    popup->OpenUI();
    drive().RunSeconds(2.0);
    EXPECT_TRUE(popup->isLoaded);
    EXPECT_FALSE(popup->_layer->activeSelf());

    popup->OpenUI(3.0f);  // armed with a delay; the new banner loads after 1 s
    drive().RunSeconds(2.5);
    EXPECT_FALSE(popup->_layer->activeSelf());
    drive().RunSeconds(0.6);
    EXPECT_TRUE(popup->_layer->activeSelf()) << "shown once the timer passed 3 s";
}

TEST_F(AdsTest, AfterTwoRequestsOnlyTheSecondBannerCanShow) {
    ASSERT_TRUE(Launch("Popup"));
    StartAds();
    CentorBannerUI* popup = Popup();
    popup->OpenUI();
    popup->OpenUI();
    popup->ShowBanner();
    drive().RunFrames(3);
    EXPECT_TRUE(popup->_layer->activeSelf());
    int visible = 0;
    for (const auto& view : services::ServiceHub::AdSimulation().State().views) {
        visible += view.visible() ? 1 : 0;
    }
    EXPECT_EQ(visible, 1);
}

TEST_F(AdsTest, AnArmedPopupWhoseBannerFailsGivesUpWithoutShowingAndAsksForNothing) {
    ASSERT_TRUE(Launch("Popup"));
    Script([](services::AdScript& s) { s.bannerFill = false; });
    StartAds();
    AdReports reports;
    CentorBannerUI* popup = Popup();
    int closes = 0;
    int failures = 0;
    popup->OnClose.Subscribe([&] { ++closes; });
    popup->OnLoadFailed.Subscribe([&] { ++failures; });
    popup->OpenUI();
    popup->ShowBanner();
    drive().RunFrames(4);
    EXPECT_FALSE(popup->_layer->activeSelf());
    EXPECT_FALSE(popup->isLoadedBanner) << "no longer armed: nothing waits for it";
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(reports.Count("ad banner show"), 0)
        << "the bottom banner is the stage flow's to ask for (only while the result is open)";
}

TEST_F(AdsTest, BeforeStartUpThePopupRequestsNothing) {
    ASSERT_TRUE(Launch("Popup"));
    Script([](services::AdScript& s) { s.started = false; });
    (void)AdManager::Instance();  // creating it starts the ad platforms
    drive().RunFrames(3);
    CentorBannerUI* popup = Popup();
    popup->OpenUI();
    popup->ShowBanner();
    drive().RunFrames(3);
    EXPECT_TRUE(services::ServiceHub::AdSimulation().State().views.empty());
    EXPECT_FALSE(popup->_layer->activeSelf());
}

}  // namespace
}  // namespace game::testing
