#include "services/ServiceHub.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RunState.h"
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

TEST_F(ServiceHubTest, ANewRunHasFreshSimulatedServicesAndLeavesTheOuterRunsAlone) {
    AdScript script;
    script.bannerFill = false;
    ServiceHub::InstallSimulated(temp_.path());
    ASSERT_TRUE(ServiceHub::AdSimulation().SetScript(script));
    ServiceHub::ShareSheet().Share(ShareRequest{"s", "t", "h"});

    {
        const engine::RunState next;
        EXPECT_TRUE(ServiceHub::AdSimulation().script().bannerFill);
        EXPECT_TRUE(ServiceHub::ShareSimulation().requests().empty());
        EXPECT_TRUE(ServiceHub::AnalyticsSimulation().eventFile().empty());
        ServiceHub::ShareSheet().Share(ShareRequest{"s", "t", "h"});
        EXPECT_EQ(ServiceHub::ShareSimulation().requests().size(), 1u);
    }
    // The run in front has ended: the outer run's services are as it left them.
    EXPECT_FALSE(ServiceHub::AdSimulation().script().bannerFill);
    EXPECT_EQ(ServiceHub::ShareSimulation().requests().size(), 1u);
    EXPECT_FALSE(ServiceHub::AnalyticsSimulation().eventFile().empty());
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
