#pragma once

#include <memory>
#include <string>

#include "services/ads/BannerViewOptions.h"
#include "services/ads/IBannerView.h"

namespace services {

// The banner-ad SDK: banner views that the game places itself, and the user-consent state.
class IBannerAdSdk {
public:
    virtual ~IBannerAdSdk() = default;

    // A new view for an ad unit; it loads nothing until LoadAd. The view lives as long as the
    // game holds it (releasing the last handle removes it like Destroy).
    [[nodiscard]] virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& adUnitId,
                                                                        AdSize size,
                                                                        AdPosition position) = 0;

    // Forgets the user's consent choices, so that they are asked again.
    virtual void ResetConsentInformation() = 0;
};

}  // namespace services
