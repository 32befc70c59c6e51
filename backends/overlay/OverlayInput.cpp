#include "backends/overlay/OverlayInput.h"

namespace engine {

OverlayInput::Control OverlayInput::ControlAt(const OverlayState& state, Vector2 point,
                                              std::size_t& banner) {
    if (state.shareShowing) {
        return state.shareDismiss.Contains(point) ? Control::ShareDismiss : Control::Panel;
    }
    if (state.rewardedShowing) {
        return state.rewardedClose.Contains(point) ? Control::RewardedClose : Control::Panel;
    }
    if (state.interstitialShowing) {
        return state.interstitialClose.Contains(point) ? Control::InterstitialClose
                                                       : Control::Panel;
    }
    for (std::size_t i = state.banners.size(); i-- > 0;) {
        if (state.banners[i].visible && state.banners[i].rect.Contains(point)) {
            banner = i;
            return Control::Banner;
        }
    }
    return Control::None;
}

bool OverlayInput::Covers(const OverlayState& state, Vector2 point) {
    std::size_t banner = 0;
    return ControlAt(state, point, banner) != Control::None;
}

void OverlayInput::Fire(const OverlayState& state, Control control, std::size_t banner) {
    switch (control) {
        case Control::Banner:
            if (state.onBannerClick) {
                state.onBannerClick(banner);
            }
            break;
        case Control::InterstitialClose:
            if (state.onInterstitialClose) {
                state.onInterstitialClose();
            }
            break;
        case Control::RewardedClose:
            if (state.onRewardedClose) {
                state.onRewardedClose();
            }
            break;
        case Control::ShareDismiss:
            if (state.onShareDismiss) {
                state.onShareDismiss();
            }
            break;
        case Control::Panel:
            if (state.onPanelTap) {
                state.onPanelTap(state.shareShowing      ? "share dialog"
                                 : state.rewardedShowing ? "rewarded video"
                                                         : "interstitial");
            }
            break;
        case Control::None:
            break;
    }
}

bool OverlayInput::HandleBack(const OverlayState& state) {
    if (state.shareShowing) {
        Fire(state, Control::ShareDismiss, 0);
    } else if (state.rewardedShowing) {
        Fire(state, Control::RewardedClose, 0);
    } else if (state.interstitialShowing) {
        Fire(state, Control::InterstitialClose, 0);
    } else {
        return false;
    }
    return true;
}

bool OverlayInput::HandlePointer(const OverlayState& state, const PointerEvent& event) {
    std::size_t banner = 0;
    if (event.kind == PointerEvent::Kind::Press) {
        const Control control = ControlAt(state, event.position, banner);
        if (control == Control::None) {
            return false;
        }
        pressed_ = control;
        pressedBanner_ = banner;
        return true;
    }
    if (pressed_ == Control::None) {
        return false;  // the press was the game's, so is its release
    }
    if (event.kind == PointerEvent::Kind::Cancel) {
        pressed_ = Control::None;
        return true;
    }
    const Control pressed = pressed_;
    const std::size_t pressedBanner = pressedBanner_;
    pressed_ = Control::None;
    if (ControlAt(state, event.position, banner) == pressed &&
        (pressed != Control::Banner || banner == pressedBanner)) {
        Fire(state, pressed, pressedBanner);
    }
    return true;
}

}  // namespace engine
