#pragma once

// Where the game finds its platform services. Each run has its own: until something else is
// installed in it, these are the simulated services with analytics kept in memory only.
//
// Every request to a simulated service and every result it delivers raises OnReport(kind,
// text); the headless transcript prints these lines. `kind` is the first word of `text`:
//
//   ad init requested                      ad init complete
//   ad banner show <BannerPosition> <BannerType>
//   ad banner hide
//   ad banner loaded                       ad banner load failed <no fill|not initialized>
//   ad interstitial show                   ad interstitial loaded
//   ad interstitial load failed <no fill|not initialized|already showing>
//   ad interstitial closed
//   ad rewarded show                       ad rewarded not ready
//   ad rewarded ended earned               ad rewarded ended closed
//   ad view <n> create <adUnitId> <AdSize> <AdPosition>
//   ad view <n> load                       ad view <n> loaded
//   ad view <n> load failed <no fill|invalid ad unit id>
//   ad view <n> show | hide | destroy
//   ad consent reset
//   ad network start appKey=<key> userId=<id> formats=<a,b,...>
//   analytics dependency check requested   analytics dependency check <DependencyStatus>
//   analytics collection on | off
//   analytics event <name> [<parameter>=<value>]
//   analytics event <name> [<parameter>=<value>] dropped: collection off
//   analytics event rejected: no name
//   analytics services start requested     analytics services started
//   analytics services start failed <message>
//   analytics data collection started      analytics data collection refused: core not started
//   share subject=<subject> title=<title> text=<text>
//   share dismissed
//
// Requests are reported when they are made; results when they reach the game, on the main
// thread inside a frame. Main thread only.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "services/ads/AdSimulation.h"
#include "services/ads/IAdMediation.h"
#include "services/ads/IAdNetworkSdk.h"
#include "services/ads/IBannerAdSdk.h"
#include "services/analytics/AnalyticsConfig.h"
#include "services/analytics/AnalyticsSimulation.h"
#include "services/analytics/IAppAnalytics.h"
#include "services/analytics/IGameServicesCore.h"
#include "services/share/IShareSheet.h"
#include "services/share/SimulatedShareSheet.h"

namespace services {

// Implementations to install. A null member keeps the service that is installed now; the
// simulation members are the scripting objects of simulated implementations.
struct ServiceSet {
    std::shared_ptr<IAdMediation> adMediation;
    std::shared_ptr<IBannerAdSdk> bannerAdSdk;
    std::shared_ptr<IAdNetworkSdk> adNetworkSdk;
    std::shared_ptr<IAppAnalytics> appAnalytics;
    std::shared_ptr<IGameServicesCore> gameServicesCore;
    std::shared_ptr<IShareSheet> shareSheet;

    std::shared_ptr<AdSimulation> adSimulation;
    std::shared_ptr<AnalyticsSimulation> analyticsSimulation;
    std::shared_ptr<SimulatedShareSheet> shareSimulation;
};

class ServiceHub {
public:
    [[nodiscard]] static IAdMediation& AdMediation();
    [[nodiscard]] static IBannerAdSdk& BannerAdSdk();
    [[nodiscard]] static IAdNetworkSdk& AdNetworkSdk();
    [[nodiscard]] static IAppAnalytics& AppAnalytics();
    [[nodiscard]] static IGameServicesCore& GameServicesCore();
    [[nodiscard]] static IShareSheet& ShareSheet();

    // The scripting objects of the simulated services. After other implementations are
    // installed they still exist but script nothing.
    [[nodiscard]] static services::AdSimulation& AdSimulation();
    [[nodiscard]] static services::AnalyticsSimulation& AnalyticsSimulation();
    [[nodiscard]] static SimulatedShareSheet& ShareSimulation();

    static void Install(ServiceSet services);
    // Fresh simulated services; analytics events are appended to <dataDir>/analytics.jsonl (kept
    // in memory only when dataDir is empty).
    static void InstallSimulated(const std::filesystem::path& dataDir,
                                 const AnalyticsConfig& analytics = {});
    // The reports of every run, to whoever listens (the transcript, a test): subscribers belong
    // to the program around the launches and unsubscribe themselves.
    static engine::Event<std::string_view, std::string_view> OnReport;
};

}  // namespace services
