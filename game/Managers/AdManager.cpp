#include "game/Managers/AdManager.h"

#include "engine/base/Log.h"
#include "game/GameSession.h"
#include "game/GameSettings.h"
#include "services/ServiceHub.h"
#include "services/ads/BannerViewOptions.h"

namespace game {

AdManager& AdManager::Instance() {
    std::unique_ptr<AdManager>& instance = GameSession::Current().adManager;
    if (!instance) {
        instance.reset(new AdManager());
    }
    return *instance;
}

namespace {

// Calls `method` on the live manager behind `self`, if it still exists.
template <class... A>
auto Forward(const std::shared_ptr<AdManager*>& self, void (AdManager::*method)(A...)) {
    return [weak = std::weak_ptr<AdManager*>(self), method](A... args) {
        if (auto alive = weak.lock()) {
            ((**alive).*method)(args...);
        }
    };
}

}  // namespace

AdManager::AdManager() : self_(std::make_shared<AdManager*>(this)) {
    // The layer reports its start-up in a later frame, so the instance is stored by then.
    services::ServiceHub::AdMediation().Init(Forward(self_, &AdManager::OnInitialized));
    services::ServiceHub::AdNetworkSdk().Start(GameSettings::Get().adNetworkAppKey, "", {});
}

AdManager::~AdManager() = default;

void AdManager::OnInitialized() {
    IsLoaded_ = true;
    engine::Log::Info("광고 로딩됨");
    services::IAdMediation& mediation = services::ServiceHub::AdMediation();
    mediation.OnBannerLoaded.Subscribe(Forward(self_, &AdManager::BannerLoadSuccess));
    mediation.OnBannerLoadFailed.Subscribe(Forward(self_, &AdManager::BannerLoadFail));
    mediation.OnInterstitialLoaded.Subscribe(Forward(self_, &AdManager::InterstitialLoadSuccess));
    mediation.OnInterstitialLoadFailed.Subscribe(
        [weak = std::weak_ptr<AdManager*>(self_)](const std::string& /*message*/) {
            if (auto alive = weak.lock()) {
                (**alive).InterstitialLoadFail();
            }
        });
    OnInitializedAd.Raise();
}

bool AdManager::ShowBanner(services::BannerPosition position, services::BannerType type,
                           std::function<void(bool)> onLoadedBanner) {
    if (IsLoaded_) {
        _onLoadedBanner = std::move(onLoadedBanner);
        services::ServiceHub::AdMediation().ShowBanner(position, type);
    }
    return IsLoaded_;
}

bool AdManager::HideBanner() {
    if (IsLoaded_) {
        services::ServiceHub::AdMediation().HideBanner();
    }
    return IsLoaded_;
}

std::shared_ptr<services::IBannerView> AdManager::LoadBanner() {
    auto view = services::ServiceHub::BannerAdSdk().CreateBannerView(
        GameSettings::Get().bannerAdUnitId, services::AdSize::MediumRectangle(),
        services::AdPosition::Center);
    view->LoadAd(services::AdRequest{});
    return view;
}

void AdManager::ShowInterstitial(std::function<void(bool)> callback) {
    services::ServiceHub::AdMediation().ShowInterstitial([callback] {
        if (callback) {
            callback(true);
        }
    });
    _interstitialCallback = std::move(callback);
}

bool AdManager::ShowRewardedVideo(std::function<void(bool)> OnEndedAd) {
    if (IsLoaded_) {
        services::ServiceHub::AdMediation().ShowRewardedVideo(std::move(OnEndedAd));
    }
    return IsLoaded_;
}

bool AdManager::ReadyShowRewardedVideo() const {
    return services::ServiceHub::AdMediation().IsRewardedVideoReady();
}

// The pending report is taken out before it is called, so that a callback that asks for a new
// banner keeps its own report.
void AdManager::BannerLoadSuccess() {
    if (auto report = std::exchange(_onLoadedBanner, nullptr)) {
        report(true);
    }
}

void AdManager::BannerLoadFail(const std::string& /*massage*/) {
    if (auto report = std::exchange(_onLoadedBanner, nullptr)) {
        report(false);
    }
}

void AdManager::InterstitialLoadSuccess() {}

void AdManager::InterstitialLoadFail() {
    if (auto callback = std::exchange(_interstitialCallback, nullptr)) {
        callback(false);
    }
}

}  // namespace game
