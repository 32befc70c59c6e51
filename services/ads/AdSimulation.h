#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Result.h"
#include "services/ServiceReporter.h"
#include "services/ads/AdScript.h"
#include "services/ads/AdState.h"

namespace services {

class SimulatedAdMediation;

// The simulated advertising platform behind SimulatedAdMediation, SimulatedBannerAdSdk and
// SimulatedAdNetworkSdk: the script they follow, what they have on screen, and the controls a
// player uses on a shown ad. Main thread only.
class AdSimulation {
public:
    explicit AdSimulation(ServiceReporter reporter = {});
    AdSimulation(const AdSimulation&) = delete;
    AdSimulation& operator=(const AdSimulation&) = delete;

    [[nodiscard]] const AdScript& script() const { return script_; }
    // Replaces the script for the requests to come. A negative or non-finite time is refused
    // (an error naming the field) and the script stays as it was.
    engine::Result<> SetScript(const AdScript& script);

    // What is on screen now; the remaining seconds are counted from the current game time.
    [[nodiscard]] const AdState& State() const;

    // The player closes the shown interstitial; its closed report follows next frame. False when
    // none is showing.
    bool CloseInterstitial();
    // The player closes the playing rewarded video before its end, forfeiting the reward
    // (onEnded(false) next frame). False when none is playing.
    bool CloseRewardedVideo();

private:
    friend class SimulatedAdMediation;
    friend class SimulatedBannerAdSdk;
    friend class SimulatedBannerView;
    friend class SimulatedAdNetworkSdk;

    void Report(std::string_view text) const;
    BannerViewState* FindView(int id);
    void ForgetView(int id);

    ServiceReporter reporter_;
    AdScript script_;
    mutable AdState state_;
    std::optional<double> interstitialClosesAt_;
    double rewardedEndsAt_ = 0.0;
    std::weak_ptr<SimulatedAdMediation> mediation_;
    int lastViewId_ = 0;
};

}  // namespace services
