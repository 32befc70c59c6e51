#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/ServiceHub.h"
#include "tests/services/ServiceWorld.h"

namespace services {
namespace {

using testing::Delivery;

class BannerAdSdkTest : public testing::ServiceWorld {
protected:
    void Script(bool fill, double latency) {
        AdScript script = ServiceHub::AdSimulation().script();
        script.bannerFill = fill;
        script.bannerLoadLatency = latency;
        ASSERT_TRUE(ServiceHub::AdSimulation().SetScript(script));
    }

    static std::shared_ptr<IBannerView> CentreBanner(const std::string& adUnitId = "unit-a") {
        return ServiceHub::BannerAdSdk().CreateBannerView(adUnitId, AdSize::MediumRectangle(),
                                                          AdPosition::Center);
    }

    [[nodiscard]] const AdState& State() const { return ServiceHub::AdSimulation().State(); }
};

TEST_F(BannerAdSdkTest, ViewLoadsOrFailsAsScriptedInALaterFrame) {
    struct Case {
        const char* name;
        bool fill;
        std::string adUnitId;
        double latency;
        int framesLater;
        const char* failure;  // null when the view loads
    };
    const Case cases[] = {
        {"fill", true, "unit-a", 0.0, 1, nullptr},
        {"fill after 2 s", true, "unit-a", 2.0, 16, nullptr},
        {"no fill", false, "unit-a", 0.5, 4, "no fill"},
        {"no ad unit", true, "", 0.0, 1, "invalid ad unit id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetServices();
        Script(c.fill, c.latency);
        auto view = CentreBanner(c.adUnitId);
        std::vector<Delivery> loaded;
        std::vector<std::string> failed;
        view->OnBannerAdLoaded.Subscribe([&] { loaded.push_back(Here()); });
        view->OnBannerAdLoadFailed.Subscribe([&](const std::string& m) { failed.push_back(m); });

        const std::uint64_t requested = frame();
        view->LoadAd(AdRequest{});
        EXPECT_TRUE(loaded.empty() && failed.empty()) << "reported inside the request";
        Frames(c.framesLater - 1);
        EXPECT_TRUE(loaded.empty() && failed.empty()) << "reported early";
        Frames(1);

        if (c.failure == nullptr) {
            ASSERT_EQ(loaded.size(), 1u);
            EXPECT_EQ(loaded[0].frame, requested + static_cast<std::uint64_t>(c.framesLater));
            EXPECT_TRUE(loaded[0].insideFrame && loaded[0].mainThread && loaded[0].beforeUpdates);
            EXPECT_TRUE(failed.empty());
        } else {
            EXPECT_TRUE(loaded.empty());
            EXPECT_EQ(failed, std::vector<std::string>{c.failure});
        }
        EXPECT_EQ(view->isLoaded(), c.failure == nullptr);
        EXPECT_EQ(view->isVisible(), c.failure == nullptr);  // a new view is shown
        ASSERT_EQ(State().views.size(), 1u);
        EXPECT_EQ(State().views[0].loaded, c.failure == nullptr);
        EXPECT_EQ(State().views[0].size, AdSize::MediumRectangle());
    }
}

TEST_F(BannerAdSdkTest, AViewHiddenWhileLoadingStaysOffScreenUntilShown) {
    auto view = CentreBanner();
    view->LoadAd(AdRequest{});
    view->Hide();
    Frames(1);
    EXPECT_TRUE(view->isLoaded());
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(State().views[0].visible());

    view->Show();
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(State().views[0].visible());
}

TEST_F(BannerAdSdkTest, TwoLoadsGiveTwoResultsAndAFailedReloadKeepsTheLoadedAd) {
    auto view = CentreBanner();
    std::vector<std::string> results;
    view->OnBannerAdLoaded.Subscribe([&] { results.push_back("loaded"); });
    view->OnBannerAdLoadFailed.Subscribe([&](const std::string& m) { results.push_back(m); });
    view->LoadAd(AdRequest{});
    Script(false, 0.0);
    view->LoadAd(AdRequest{});
    Frames(2);
    EXPECT_EQ(results, (std::vector<std::string>{"loaded", "no fill"}));
    EXPECT_TRUE(view->isLoaded());
}

TEST_F(BannerAdSdkTest, DestroyedOrReleasedViewsLeaveTheScreenAndGetNoLateReport) {
    Script(true, 1.0);
    auto destroyed = CentreBanner("unit-a");
    auto released = CentreBanner("unit-b");
    auto kept = CentreBanner("unit-c");
    int reportsToDestroyed = 0;
    destroyed->OnBannerAdLoaded.Subscribe([&] { ++reportsToDestroyed; });
    for (const auto& view : {destroyed, released, kept}) {
        view->LoadAd(AdRequest{});
    }
    destroyed->Destroy();
    released.reset();
    ASSERT_EQ(State().views.size(), 1u);
    EXPECT_EQ(State().views[0].adUnitId, "unit-c");
    EXPECT_EQ(State().views[0].id, 3);

    Frames(10);
    EXPECT_EQ(reportsToDestroyed, 0);
    EXPECT_FALSE(destroyed->isLoaded());
    EXPECT_TRUE(kept->isVisible());
    destroyed->Show();  // harmless after Destroy
    EXPECT_FALSE(destroyed->isVisible());
}

TEST_F(BannerAdSdkTest, ReportsNameTheViewItsUnitSizeAndPosition) {
    auto view = ServiceHub::BannerAdSdk().CreateBannerView(
        "hollowmere-banner-centre", AdSize::MediumRectangle(), AdPosition::Center);
    auto custom =
        ServiceHub::BannerAdSdk().CreateBannerView("unit-b", AdSize{320, 100}, AdPosition::Top);
    view->LoadAd(AdRequest{});
    view->Hide();
    Frames(1);
    view->Show();
    view->Destroy();
    ServiceHub::BannerAdSdk().ResetConsentInformation();

    EXPECT_EQ(reports, (std::vector<std::string>{
                           "ad view 1 create hollowmere-banner-centre MediumRectangle Center",
                           "ad view 2 create unit-b 320x100 Top",
                           "ad view 1 load",
                           "ad view 1 hide",
                           "ad view 1 loaded",
                           "ad view 1 show",
                           "ad view 1 destroy",
                           "ad consent reset",
                       }));
    EXPECT_EQ(State().consentResets, 1);
}

TEST_F(BannerAdSdkTest, AdNetworkStartIsRecorded) {
    ServiceHub::AdNetworkSdk().Start("", "", {});
    EXPECT_TRUE(State().networkStarted);
    EXPECT_EQ(State().networkAppKey, "");
    ServiceHub::AdNetworkSdk().Start("key", "player", {"banner", "rewarded"});
    EXPECT_EQ(State().networkAdFormats, (std::vector<std::string>{"banner", "rewarded"}));
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "ad network start appKey= userId= formats=",
                           "ad network start appKey=key userId=player formats=banner,rewarded",
                       }));
}

}  // namespace
}  // namespace services
