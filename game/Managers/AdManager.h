#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "services/ads/BannerPlacement.h"
#include "services/ads/IBannerView.h"

namespace game {

// The game's one way to advertising: starts the ad platforms on first use and offers banners,
// interstitials and rewarded videos. Banner and rewarded-video requests do nothing until the
// ad-mediation layer has finished starting.
class AdManager {
public:
    [[nodiscard]] static AdManager& Instance();
    ~AdManager();

    // The ad-mediation layer has reported that its start-up is complete; never goes back.
    [[nodiscard]] bool IsLoaded() const { return IsLoaded_; }
    engine::Event<> OnInitializedAd;

    // When loaded: keeps `onLoadedBanner` for the next banner load result (replacing an earlier
    // one, which is then never called) and shows the layer's banner. Returns IsLoaded().
    bool ShowBanner(services::BannerPosition position, services::BannerType type,
                    std::function<void(bool)> onLoadedBanner);
    bool HideBanner();
    // A new medium-rectangle banner view at the screen centre for the app's banner ad unit, now
    // loading. The caller owns it.
    std::shared_ptr<services::IBannerView> LoadBanner();
    // Shows an interstitial; `callback(true)` when it is closed, `callback(false)` when it fails
    // to load while it is the latest request.
    void ShowInterstitial(std::function<void(bool)> callback);
    // When loaded: shows a rewarded video; `OnEndedAd(true)` when the reward was earned.
    bool ShowRewardedVideo(std::function<void(bool)> OnEndedAd);
    [[nodiscard]] bool ReadyShowRewardedVideo() const;

    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

private:
    AdManager();
    void OnInitialized();
    void BannerLoadSuccess();
    void BannerLoadFail(const std::string& massage);
    void InterstitialLoadSuccess();
    void InterstitialLoadFail();

    bool IsLoaded_ = false;
    std::function<void(bool)> _onLoadedBanner;
    std::function<void(bool)> _interstitialCallback;
    // Reports of the ad layer reach this object only while it exists.
    std::shared_ptr<AdManager*> self_;
};

}  // namespace game
