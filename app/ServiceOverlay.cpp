#include "app/ServiceOverlay.h"

#include <algorithm>
#include <string>

#include "backends/overlay/OverlayInput.h"
#include "engine/base/Log.h"
#include "services/ServiceHub.h"
#include "services/ads/BannerArea.h"

namespace app {
namespace {

using engine::OverlayState;

engine::Vector2 PixelSize(services::AdSize size) {
    // A size wider than the screen (a leaderboard) is shown at the screen's width.
    const engine::Vector2 pixels = services::AdPixelSize(size);
    return {std::min(pixels.x, OverlayState::kScreenWidth), pixels.y};
}

enum class Horizontal { Left, Centre, Right };
enum class Vertical { Top, Middle, Bottom };

engine::Rect Place(engine::Vector2 size, Horizontal h, Vertical v) {
    const float x = h == Horizontal::Left    ? 0.0f
                    : h == Horizontal::Right ? OverlayState::kScreenWidth - size.x
                                             : (OverlayState::kScreenWidth - size.x) * 0.5f;
    const float y = v == Vertical::Bottom ? 0.0f
                    : v == Vertical::Top  ? OverlayState::kScreenHeight - size.y
                                          : (OverlayState::kScreenHeight - size.y) * 0.5f;
    return {x, y, size.x, size.y};
}

engine::Rect PlaceBanner(const services::MediationBannerState& banner) {
    using P = services::BannerPosition;
    engine::Vector2 size = PixelSize(services::AdSize::MediumRectangle());
    switch (banner.type) {
        case services::BannerType::Banner:
            size = PixelSize(services::AdSize::Banner());
            break;
        case services::BannerType::Leaderboard:
            size = PixelSize(services::AdSize::Leaderboard());
            break;
        case services::BannerType::MediumRectangle:
            break;
    }
    const P p = banner.position;
    const Horizontal h = p == P::TopLeft || p == P::BottomLeft     ? Horizontal::Left
                         : p == P::TopRight || p == P::BottomRight ? Horizontal::Right
                                                                   : Horizontal::Centre;
    const Vertical v = p == P::TopLeft || p == P::Top || p == P::TopRight ? Vertical::Top
                       : p == P::Centered                                 ? Vertical::Middle
                                                                          : Vertical::Bottom;
    return Place(size, h, v);
}

engine::Rect PlaceView(const services::BannerViewState& view) {
    using P = services::AdPosition;
    const P p = view.position;
    const Horizontal h = p == P::TopLeft || p == P::BottomLeft     ? Horizontal::Left
                         : p == P::TopRight || p == P::BottomRight ? Horizontal::Right
                                                                   : Horizontal::Centre;
    const Vertical v = p == P::Top || p == P::TopLeft || p == P::TopRight ? Vertical::Top
                       : p == P::Center                                   ? Vertical::Middle
                                                                          : Vertical::Bottom;
    return Place(PixelSize(view.size), h, v);
}

}  // namespace

ServiceOverlay::ServiceOverlay() {
    state_.onBannerClick = [](std::size_t) { engine::Log::Info("The player tapped an ad"); };
    state_.onInterstitialClose = [] { services::ServiceHub::AdSimulation().CloseInterstitial(); };
    state_.onRewardedClose = [] { services::ServiceHub::AdSimulation().CloseRewardedVideo(); };
    state_.onShareDismiss = [] { services::ServiceHub::ShareSimulation().Dismiss(); };
    state_.onPanelTap = [](const char* panel) {
        engine::Log::Info(std::string("The player tapped the ") + panel +
                          " away from its close control");
    };
}

void ServiceOverlay::Capture(engine::OverlayState& state) {
    Fill(services::ServiceHub::AdSimulation().State(),
         services::ServiceHub::ShareSimulation().showing(), state);
}

bool ServiceOverlay::Covers(engine::Vector2 point) {
    engine::OverlayState state;
    Capture(state);
    return engine::OverlayInput::Covers(state, point);
}

// Run before every frame of the window: it keeps the vector's and the text's memory.
void ServiceOverlay::Fill(const services::AdState& ads,
                          const std::optional<services::ShareRequest>& share,
                          engine::OverlayState& state) {
    state.banners.clear();
    if (ads.banner.visible()) {
        state.banners.push_back({PlaceBanner(ads.banner), true, "AD"});
    }
    for (const services::BannerViewState& view : ads.views) {
        if (view.visible()) {
            state.banners.push_back({PlaceView(view), true, "AD"});
        }
    }
    state.interstitialShowing = ads.interstitialShowing;
    state.interstitialSecondsLeft = ads.interstitialSecondsLeft;
    state.rewardedShowing = ads.rewardedPlaying;
    state.rewardedSecondsLeft = ads.rewardedSecondsLeft;
    state.shareShowing = share.has_value();
    // Assigned in place: after the first frame the same text needs no new memory.
    if (share) {
        state.shareText = share->text;
    } else {
        state.shareText.clear();
    }
}

void ServiceOverlay::Update() {
    Capture(state_);
}

}  // namespace app
