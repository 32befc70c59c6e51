#pragma once

#include "engine/reflect/EnumNames.h"

namespace services {

// How a rewarded video of the simulated ad-mediation layer ends.
enum class RewardedOutcome {
    Earned,       // it plays to its end and the reward is earned
    ClosedEarly,  // the viewer closes it half-way: no reward
    NoneReady,    // no video is ready: a show request is refused and nothing is reported
};

// How the simulated advertising platform behaves. Each request reads the script when it is
// made, so a change applies from the next request on. Seconds are game time; 0 means "in the
// next frame".
struct AdScript {
    bool started = true;        // whether the mediation layer's start-up completes at all
    double startupDelay = 0.0;  // from Init to its completion report

    bool bannerFill = true;          // banners (the layer's and the SDK's views) get an ad
    double bannerLoadLatency = 0.0;  // from a banner request to its load report

    bool interstitialFill = true;
    double interstitialDuration = 2.0;  // shown this long, then closed; 0 = until closed by hand

    RewardedOutcome rewardedOutcome = RewardedOutcome::Earned;
    double rewardedVideoLength = 3.0;
};

}  // namespace services

HM_ENUM_NAMES(services::RewardedOutcome, "Earned", "ClosedEarly", "NoneReady");
