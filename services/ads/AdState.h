#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/ads/BannerPlacement.h"
#include "services/ads/BannerViewOptions.h"

namespace services {

// The ad-mediation layer's own banner.
struct MediationBannerState {
    bool shown = false;   // asked to show and not hidden since
    bool loaded = false;  // the latest request got an ad
    BannerPosition position = BannerPosition::Bottom;
    BannerType type = BannerType::MediumRectangle;

    [[nodiscard]] bool visible() const { return shown && loaded; }
};

// One live banner view of the banner-ad SDK.
struct BannerViewState {
    int id = 0;
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Center;
    bool shown = true;  // a new view is shown until hidden
    bool loaded = false;

    [[nodiscard]] bool visible() const { return shown && loaded; }
};

// What the simulated advertising platform has on screen and in hand, for the desktop renderer
// and for tests.
struct AdState {
    bool initRequested = false;
    bool initialized = false;  // the start-up completion has been reported

    MediationBannerState banner;
    std::vector<BannerViewState> views;  // live views, in creation order

    bool interstitialShowing = false;
    // Until it closes by itself; empty while it stays until closed by hand.
    std::optional<double> interstitialSecondsLeft;

    bool rewardedPlaying = false;
    double rewardedSecondsLeft = 0.0;  // until it ends, by its outcome

    bool networkStarted = false;
    std::string networkAppKey;
    std::string networkUserId;
    std::vector<std::string> networkAdFormats;

    int consentResets = 0;
};

}  // namespace services
