#include "services/ads/AdSimulation.h"

#include <algorithm>
#include <cmath>

#include "services/MainThreadReports.h"
#include "services/ads/SimulatedAdMediation.h"

namespace services {
namespace {

bool CheckSeconds(double value, const char* field, std::string* error) {
    if (std::isfinite(value) && value >= 0.0) {
        return true;
    }
    if (error != nullptr) {
        *error = std::string("ad script: ") + field + " must be a number of seconds, 0 or more";
    }
    return false;
}

}  // namespace

AdSimulation::AdSimulation(ServiceReporter reporter) : reporter_(std::move(reporter)) {}

bool AdSimulation::SetScript(const AdScript& script, std::string* error) {
    if (!CheckSeconds(script.startupDelay, "startupDelay", error) ||
        !CheckSeconds(script.bannerLoadLatency, "bannerLoadLatency", error) ||
        !CheckSeconds(script.interstitialDuration, "interstitialDuration", error) ||
        !CheckSeconds(script.rewardedVideoLength, "rewardedVideoLength", error)) {
        return false;
    }
    script_ = script;
    return true;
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
