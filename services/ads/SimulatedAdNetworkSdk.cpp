#include "services/ads/SimulatedAdNetworkSdk.h"

namespace services {

SimulatedAdNetworkSdk::SimulatedAdNetworkSdk(std::shared_ptr<AdSimulation> simulation)
    : simulation_(std::move(simulation)) {}

void SimulatedAdNetworkSdk::Start(const std::string& appKey, const std::string& userId,
                                  const std::vector<std::string>& adFormats) {
    AdState& state = simulation_->state_;
    state.networkStarted = true;
    state.networkAppKey = appKey;
    state.networkUserId = userId;
    state.networkAdFormats = adFormats;
    std::string formats;
    for (const std::string& format : adFormats) {
        formats += (formats.empty() ? "" : ",") + format;
    }
    simulation_->Report("ad network start appKey=" + appKey + " userId=" + userId +
                        " formats=" + formats);
}

}  // namespace services
