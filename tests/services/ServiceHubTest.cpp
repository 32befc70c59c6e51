#include "services/ServiceHub.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/StartupHooks.h"
#include "tests/services/ServiceWorld.h"

namespace services {
namespace {

class RecordingShareSheet final : public IShareSheet {
public:
    std::vector<ShareRequest> shared;
    void Share(const ShareRequest& request) override { shared.push_back(request); }
};

using ServiceHubTest = testing::ServiceWorld;

TEST_F(ServiceHubTest, InstallReplacesTheGivenServicesAndKeepsTheOthers) {
    IAdMediation* ads = &ServiceHub::AdMediation();
    auto sheet = std::make_shared<RecordingShareSheet>();
    ServiceSet set;
    set.shareSheet = sheet;
    ServiceHub::Install(set);

    ServiceHub::ShareSheet().Share(ShareRequest{"s", "t", "h"});
    EXPECT_EQ(sheet->shared.size(), 1u);
    EXPECT_TRUE(ServiceHub::ShareSimulation().requests().empty());
    EXPECT_EQ(&ServiceHub::AdMediation(), ads);
}

TEST_F(ServiceHubTest, StaticResetRestoresFreshSimulatedServices) {
    AdScript script;
    script.bannerFill = false;
    ASSERT_TRUE(ServiceHub::AdSimulation().SetScript(script));
    ServiceHub::ShareSheet().Share(ShareRequest{"s", "t", "h"});
    int heard = 0;
    ServiceHub::OnReport.Subscribe([&](std::string_view, std::string_view) { ++heard; });

    engine::StaticState::ResetAll();
    EXPECT_TRUE(ServiceHub::AdSimulation().script().bannerFill);
    EXPECT_TRUE(ServiceHub::ShareSimulation().requests().empty());
    EXPECT_TRUE(ServiceHub::AnalyticsSimulation().eventFile().empty());
    ServiceHub::ShareSheet().Share(ShareRequest{"s", "t", "h"});
    EXPECT_EQ(heard, 0) << "subscribers are dropped";
}

TEST_F(ServiceHubTest, ReportsCarryTheirKind) {
    std::vector<std::string> kinds;
    ServiceHub::OnReport.Subscribe(
        [&](std::string_view kind, std::string_view) { kinds.emplace_back(kind); });
    ServiceHub::AdMediation().HideBanner();
    ServiceHub::AppAnalytics().LogEvent("screen_view", "screen_name", "InitialScene");
    ServiceHub::ShareSheet().Share(ShareRequest{"s", "t", "h"});
    EXPECT_EQ(kinds, (std::vector<std::string>{"ad", "analytics", "share"}));
}

TEST_F(ServiceHubTest, PendingResultsOfReplacedServicesAreDroppedSafely) {
    ServiceHub::AdMediation().Init([] {});
    auto view = ServiceHub::BannerAdSdk().CreateBannerView("unit", AdSize::MediumRectangle(),
                                                           AdPosition::Center);
    view->LoadAd(AdRequest{});
    ServiceHub::InstallSimulated(temp_.path());
    Frames(3);
    EXPECT_FALSE(ServiceHub::AdSimulation().State().initialized);
    EXPECT_TRUE(view->isLoaded()) << "a view the game still holds works on";
}

}  // namespace
}  // namespace services
