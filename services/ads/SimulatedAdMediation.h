#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ads/AdSimulation.h"
#include "services/ads/IAdMediation.h"

namespace services {

// The ad-mediation layer as this project ships it: no network, every outcome taken from the
// AdSimulation's script at the time of the request, every report delivered on the main thread
// in a later frame. Requests other than Init fail ("not initialized") until start-up completes.
class SimulatedAdMediation final : public IAdMediation,
                                   public std::enable_shared_from_this<SimulatedAdMediation> {
public:
    // Becomes the mediation layer that `simulation`'s player controls act on.
    static std::shared_ptr<SimulatedAdMediation> Create(std::shared_ptr<AdSimulation> simulation);

    void Init(std::function<void()> onInitialized) override;
    void ShowBanner(BannerPosition position, BannerType type) override;
    void HideBanner() override;
    void ShowInterstitial(std::function<void()> onClosed) override;
    void ShowRewardedVideo(std::function<void(bool rewardEarned)> onEnded) override;
    [[nodiscard]] bool IsRewardedVideoReady() const override;

private:
    friend class AdSimulation;

    explicit SimulatedAdMediation(std::shared_ptr<AdSimulation> simulation);

    // Runs `step` on this layer after `seconds`, unless the layer is gone by then.
    void After(double seconds, std::function<void(SimulatedAdMediation&)> step);
    void CompleteInit();
    void FailInterstitial(const std::string& message);
    void EndInterstitial();
    void EndRewardedVideo(bool rewardEarned);
    bool CloseInterstitialByPlayer();
    bool CloseRewardedVideoByPlayer();

    std::shared_ptr<AdSimulation> simulation_;
    AdState& state_;
    bool startupBegun_ = false;
    std::vector<std::function<void()>> waitingForInit_;
    std::function<void()> interstitialClosed_;
    std::function<void(bool)> rewardedEnded_;
    // Tell a timed close or end apart from one that belongs to an earlier ad.
    std::uint64_t interstitialSerial_ = 0;
    std::uint64_t rewardedSerial_ = 0;
};

}  // namespace services
