#include "services/ads/SimulatedBannerAdSdk.h"

#include "services/ads/SimulatedBannerView.h"

namespace services {

SimulatedBannerAdSdk::SimulatedBannerAdSdk(std::shared_ptr<AdSimulation> simulation)
    : simulation_(std::move(simulation)) {}

std::shared_ptr<IBannerView> SimulatedBannerAdSdk::CreateBannerView(const std::string& adUnitId,
                                                                    AdSize size,
                                                                    AdPosition position) {
    const int id = ++simulation_->lastViewId_;
    BannerViewState state;
    state.id = id;
    state.adUnitId = adUnitId;
    state.size = size;
    state.position = position;
    simulation_->state_.views.push_back(std::move(state));
    simulation_->Report("ad view " + std::to_string(id) + " create " +
                        (adUnitId.empty() ? std::string("\"\"") : adUnitId) + " " + size.Name() +
                        " " + std::string(engine::EnumToName(position)));
    return std::make_shared<SimulatedBannerView>(simulation_, id, adUnitId);
}

void SimulatedBannerAdSdk::ResetConsentInformation() {
    ++simulation_->state_.consentResets;
    simulation_->Report("ad consent reset");
}

}  // namespace services
