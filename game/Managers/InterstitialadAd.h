#pragma once

#include <cstdint>
#include <functional>

namespace game {

// Counts finished stage attempts in the store ("adCount") and shows an interstitial when the
// count has reached AD_CICLE.
class InterstitialadAd {
public:
    static constexpr std::int32_t AD_CICLE = 4;

    // Counts one attempt; shows an interstitial when due (callback gets its closed report), or
    // calls callback(false) at once when none is due.
    static void TryShowAd(const std::function<void(bool)>& callback);
    [[nodiscard]] static bool NextTryIsShowAd();

    // Read from and written to the store at every use.
    [[nodiscard]] static std::int32_t adCount();
    static void SetAdCount(std::int32_t value);
};

}  // namespace game
