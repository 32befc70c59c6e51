#pragma once

#include <string>

#include "engine/core/Event.h"
#include "services/ads/BannerViewOptions.h"

namespace services {

// One banner view of the banner-ad SDK, placed and shown by the game. A new view is shown:
// it appears as soon as its ad has loaded unless it was hidden first. Load reports reach the
// game on the main thread in a later frame.
class IBannerView {
public:
    virtual ~IBannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Removes the view for good; later calls do nothing and pending load reports are dropped.
    virtual void Destroy() = 0;

    // On screen: shown, loaded and not destroyed.
    [[nodiscard]] virtual bool isVisible() const = 0;
    // An ad has loaded into the view.
    [[nodiscard]] virtual bool isLoaded() const = 0;

    engine::Event<> OnBannerAdLoaded;
    engine::Event<const std::string&> OnBannerAdLoadFailed;  // the failure message
};

}  // namespace services
