#include "game/Ingame/UI/CentorBannerUI.h"

#include "engine/core/Time.h"
#include "game/Managers/AdManager.h"
#include "services/ServiceHub.h"

namespace game {

void CentorBannerUI::Awake() {
    if (_closeButton) {
        _closeButton->onClick.Subscribe([this] { OnClickCloseButton(); });
    }
}

void CentorBannerUI::OpenUI() {
    if (!AdManager::Instance().IsLoaded()) {
        return;
    }
    AdManager::Instance().HideBanner();
    RequestBanner();
}

void CentorBannerUI::OpenUI(float delay) {
    if (!AdManager::Instance().IsLoaded()) {
        return;
    }
    AdManager::Instance().HideBanner();
    timer = 0.0f;
    _delay = delay;
    isLoadedBanner = true;
    RequestBanner();
}

void CentorBannerUI::RequestBanner() {
    // An earlier banner is not destroyed; it stays hidden.
    _banner = AdManager::Instance().LoadBanner();
    _banner->Hide();
    loadFailed_ = false;
    loadedToken_ = _banner->OnBannerAdLoaded.Subscribe([this] { OnLoadedBanner(); });
    std::weak_ptr<services::IBannerView> requested = _banner;
    failedToken_ = _banner->OnBannerAdLoadFailed.Subscribe([this, requested](const std::string&) {
        if (requested.lock() == _banner) {
            loadFailed_ = true;
        }
    });
}

void CentorBannerUI::OnLoadedBanner() {
    if (_banner) {
        _banner->OnBannerAdLoaded.Unsubscribe(loadedToken_);
    }
    isLoaded = true;
}

void CentorBannerUI::ShowBanner() {
    isLoadedBanner = true;
}

void CentorBannerUI::Update() {
    timer += engine::Time::deltaTime();
    if (isLoaded && isLoadedBanner && timer > _delay) {
        services::ServiceHub::AdMediation().HideBanner();
        isLoadedBanner = false;
        isLoaded = false;
        if (_layer) {
            _layer->SetActive(true);
        }
        if (_banner) {
            _banner->Show();
        }
    } else if (loadFailed_ && isLoadedBanner && !isLoaded) {
        // Not CloseUI: its bottom-banner request would come over whatever screen is open by
        // now (the clear screen hid that banner on purpose).
        loadFailed_ = false;
        isLoadedBanner = false;
        if (_layer) {
            _layer->SetActive(false);
        }
        if (_banner) {
            _banner->Hide();
        }
        OnLoadFailed.Raise();
    }
}

void CentorBannerUI::CloseUI() {
    if (_layer) {
        _layer->SetActive(false);
    }
    if (_banner) {
        _banner->Hide();
    }
    services::ServiceHub::AdMediation().ShowBanner(services::BannerPosition::Bottom,
                                                   services::BannerType::MediumRectangle);
    OnClose.Raise();
}

void CentorBannerUI::OnClickCloseButton() {
    CloseUI();
}

}  // namespace game
