#include "game/Managers/InterstitialadAd.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/Managers/AdManager.h"

namespace game {

std::int32_t InterstitialadAd::adCount() {
    return engine::PlayerPrefs::GetInt("adCount", 0);
}

void InterstitialadAd::SetAdCount(std::int32_t value) {
    engine::PlayerPrefs::SetInt("adCount", value);
}

bool InterstitialadAd::NextTryIsShowAd() {
    return adCount() >= AD_CICLE;
}

void InterstitialadAd::TryShowAd(const std::function<void(bool)>& callback) {
    if (adCount() >= AD_CICLE) {
        SetAdCount(0);
        AdManager::Instance().ShowInterstitial([callback](bool closed) {
            if (callback) {
                callback(closed);
            }
        });
    } else if (callback) {
        callback(false);
    }
    // Read again: after an interstitial the stored count becomes 1.
    SetAdCount(adCount() + 1);
}

}  // namespace game
