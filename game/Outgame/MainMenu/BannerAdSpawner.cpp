#include "game/Outgame/MainMenu/BannerAdSpawner.h"

#include "game/Managers/AdManager.h"

namespace game {

void BannerAdSpawner::Start() {
    AdManager& ads = AdManager::Instance();
    if (ads.IsLoaded()) {
        ads.ShowBanner(_bannerAdPosition, _bannerAdType, nullptr);
    } else {
        initialized_ = engine::ScopedSubscription<>(
            ads.OnInitializedAd, ads.OnInitializedAd.Subscribe([this] { showBanner = true; }));
    }
}

void BannerAdSpawner::Update() {
    if (showBanner) {
        AdManager::Instance().ShowBanner(_bannerAdPosition, _bannerAdType, nullptr);
        showBanner = false;
    }
}

void BannerAdSpawner::OnDestroy() {
    initialized_.Reset();
}

}  // namespace game
