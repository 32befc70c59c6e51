#include "services/ads/AdSimulation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "services/MainThreadReports.h"
#include "services/ads/SimulatedAdMediation.h"

namespace services {
namespace {

engine::Result<> CheckSeconds(double value, const char* field) {
    if (std::isfinite(value) && value >= 0.0) {
        return {};
    }
    return engine::Error(std::string("ad script: ") + field +
                         " must be a number of seconds, 0 or more");
}

}  // namespace

AdSimulation::AdSimulation(ServiceReporter reporter) : reporter_(std::move(reporter)) {}

engine::Result<> AdSimulation::SetScript(const AdScript& script) {
    for (const auto& [value, field] :
         {std::pair{script.startupDelay, "startupDelay"},
          std::pair{script.bannerLoadLatency, "bannerLoadLatency"},
          std::pair{script.interstitialDuration, "interstitialDuration"},
          std::pair{script.rewardedVideoLength, "rewardedVideoLength"}}) {
        if (engine::Result<> checked = CheckSeconds(value, field); !checked) {
            return checked;
        }
    }
    script_ = script;
    return {};
}

const AdState& AdSimulation::State() const {
    const double now = MainThreadReports::Now();
    if (state_.interstitialShowing && interstitialClosesAt_) {
        state_.interstitialSecondsLeft = std::max(0.0, *interstitialClosesAt_ - now);
    } else {
        state_.interstitialSecondsLeft.reset();
    }
    state_.rewardedSecondsLeft =
        state_.rewardedPlaying ? std::max(0.0, rewardedEndsAt_ - now) : 0.0;
    return state_;
}

bool AdSimulation::CloseInterstitial() {
    auto mediation = mediation_.lock();
    return mediation != nullptr && mediation->CloseInterstitialByPlayer();
}

bool AdSimulation::CloseRewardedVideo() {
    auto mediation = mediation_.lock();
    return mediation != nullptr && mediation->CloseRewardedVideoByPlayer();
}

void AdSimulation::Report(std::string_view text) const {
    if (reporter_) {
        reporter_("ad", text);
    }
}

BannerViewState* AdSimulation::FindView(int id) {
    auto it = std::find_if(state_.views.begin(), state_.views.end(),
                           [id](const BannerViewState& v) { return v.id == id; });
    return it != state_.views.end() ? &*it : nullptr;
}

void AdSimulation::ForgetView(int id) {
    std::erase_if(state_.views, [id](const BannerViewState& v) { return v.id == id; });
}

}  // namespace services
