#pragma once

#include <memory>

#include "services/ads/AdSimulation.h"
#include "services/ads/IAdNetworkSdk.h"

namespace services {

// The ad-network SDK as this project ships it: a start is recorded in the AdSimulation's state.
class SimulatedAdNetworkSdk final : public IAdNetworkSdk {
public:
    explicit SimulatedAdNetworkSdk(std::shared_ptr<AdSimulation> simulation);

    void Start(const std::string& appKey, const std::string& userId,
               const std::vector<std::string>& adFormats) override;

private:
    std::shared_ptr<AdSimulation> simulation_;
};

}  // namespace services
