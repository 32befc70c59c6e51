#include "services/ServiceHub.h"

#include "engine/base/RunState.h"
#include "services/ads/SimulatedAdMediation.h"
#include "services/ads/SimulatedAdNetworkSdk.h"
#include "services/ads/SimulatedBannerAdSdk.h"
#include "services/analytics/SimulatedAppAnalytics.h"
#include "services/analytics/SimulatedGameServicesCore.h"

namespace services {

engine::Event<std::string_view, std::string_view> ServiceHub::OnReport;

namespace {

void RaiseReport(std::string_view kind, std::string_view text) {
    ServiceHub::OnReport.Raise(kind, text);
}

ServiceSet MakeSimulated(const std::filesystem::path& eventFile, const AnalyticsConfig& config) {
    ServiceSet set;
    set.adSimulation = std::make_shared<services::AdSimulation>(RaiseReport);
    set.adMediation = SimulatedAdMediation::Create(set.adSimulation);
    set.bannerAdSdk = std::make_shared<SimulatedBannerAdSdk>(set.adSimulation);
    set.adNetworkSdk = std::make_shared<SimulatedAdNetworkSdk>(set.adSimulation);
    set.analyticsSimulation =
        std::make_shared<services::AnalyticsSimulation>(eventFile, config, RaiseReport);
    set.appAnalytics = std::make_shared<SimulatedAppAnalytics>(set.analyticsSimulation);
    set.gameServicesCore = std::make_shared<SimulatedGameServicesCore>(set.analyticsSimulation);
    set.shareSimulation = std::make_shared<SimulatedShareSheet>(RaiseReport);
    set.shareSheet = set.shareSimulation;
    return set;
}

// The run's services: a launch starts on the simulated ones until it installs others.
ServiceSet& Current() {
    ServiceSet& current = engine::RunState::Get<ServiceSet>();
    if (!current.adMediation) {
        current = MakeSimulated({}, {});
    }
    return current;
}

template <class T>
void Replace(std::shared_ptr<T>& slot, std::shared_ptr<T>& with) {
    if (with) {
        slot = std::move(with);
    }
}

}  // namespace

IAdMediation& ServiceHub::AdMediation() {
    return *Current().adMediation;
}
IBannerAdSdk& ServiceHub::BannerAdSdk() {
    return *Current().bannerAdSdk;
}
IAdNetworkSdk& ServiceHub::AdNetworkSdk() {
    return *Current().adNetworkSdk;
}
IAppAnalytics& ServiceHub::AppAnalytics() {
    return *Current().appAnalytics;
}
IGameServicesCore& ServiceHub::GameServicesCore() {
    return *Current().gameServicesCore;
}
IShareSheet& ServiceHub::ShareSheet() {
    return *Current().shareSheet;
}
services::AdSimulation& ServiceHub::AdSimulation() {
    return *Current().adSimulation;
}
services::AnalyticsSimulation& ServiceHub::AnalyticsSimulation() {
    return *Current().analyticsSimulation;
}
SimulatedShareSheet& ServiceHub::ShareSimulation() {
    return *Current().shareSimulation;
}

void ServiceHub::Install(ServiceSet services) {
    ServiceSet& current = Current();
    Replace(current.adMediation, services.adMediation);
    Replace(current.bannerAdSdk, services.bannerAdSdk);
    Replace(current.adNetworkSdk, services.adNetworkSdk);
    Replace(current.appAnalytics, services.appAnalytics);
    Replace(current.gameServicesCore, services.gameServicesCore);
    Replace(current.shareSheet, services.shareSheet);
    Replace(current.adSimulation, services.adSimulation);
    Replace(current.analyticsSimulation, services.analyticsSimulation);
    Replace(current.shareSimulation, services.shareSimulation);
}

void ServiceHub::InstallSimulated(const std::filesystem::path& dataDir,
                                  const AnalyticsConfig& analytics) {
    // No folder: events stay in memory rather than landing in the working directory.
    Current() = MakeSimulated(
        dataDir.empty() ? std::filesystem::path() : dataDir / "analytics.jsonl", analytics);
}

}  // namespace services
