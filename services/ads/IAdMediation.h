#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "services/ads/BannerPlacement.h"

namespace services {

// The ad-mediation layer: start-up, its own banner, interstitials and rewarded videos. Every
// report (start-up complete, load events, closed and ended callbacks) reaches the game on the
// main thread in a later frame, never inside the request that caused it.
class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    // Starts the layer; `onInitialized` is called once start-up has completed.
    virtual void Init(std::function<void()> onInitialized) = 0;

    // Shows the layer's banner at a position and type, loading it; each request ends in one
    // OnBannerLoaded or OnBannerLoadFailed.
    virtual void ShowBanner(BannerPosition position, BannerType type) = 0;
    virtual void HideBanner() = 0;

    // Loads and shows an interstitial; OnInterstitialLoaded or OnInterstitialLoadFailed follows,
    // and `onClosed` is called when a shown interstitial is closed.
    virtual void ShowInterstitial(std::function<void()> onClosed) = 0;

    // Shows a rewarded video if one is ready; `onEnded(true)` when the reward was earned,
    // `onEnded(false)` when the video was closed early. Nothing is called when none was ready.
    virtual void ShowRewardedVideo(std::function<void(bool rewardEarned)> onEnded) = 0;
    [[nodiscard]] virtual bool IsRewardedVideoReady() const = 0;

    engine::Event<> OnBannerLoaded;
    engine::Event<const std::string&> OnBannerLoadFailed;  // the failure message
    engine::Event<> OnInterstitialLoaded;
    engine::Event<const std::string&> OnInterstitialLoadFailed;  // the failure message
};

}  // namespace services
