#pragma once

#include <memory>

#include "services/ads/AdSimulation.h"
#include "services/ads/IBannerAdSdk.h"

namespace services {

// The banner-ad SDK as this project ships it: views numbered from 1 in the order they are
// created, driven by the AdSimulation's script.
class SimulatedBannerAdSdk final : public IBannerAdSdk {
public:
    explicit SimulatedBannerAdSdk(std::shared_ptr<AdSimulation> simulation);

    [[nodiscard]] std::shared_ptr<IBannerView> CreateBannerView(const std::string& adUnitId,
                                                                AdSize size,
                                                                AdPosition position) override;
    void ResetConsentInformation() override;

private:
    std::shared_ptr<AdSimulation> simulation_;
};

}  // namespace services
