#pragma once

#include <memory>
#include <string>

#include "services/ads/AdSimulation.h"
#include "services/ads/IBannerView.h"

namespace services {

// A banner view of the simulated banner-ad SDK. Its load outcome and latency come from the
// AdSimulation's script when LoadAd is called; a view with an empty ad unit id never loads.
class SimulatedBannerView final : public IBannerView,
                                  public std::enable_shared_from_this<SimulatedBannerView> {
public:
    SimulatedBannerView(std::shared_ptr<AdSimulation> simulation, int id, std::string adUnitId);
    ~SimulatedBannerView() override;
    SimulatedBannerView(const SimulatedBannerView&) = delete;
    SimulatedBannerView& operator=(const SimulatedBannerView&) = delete;

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    [[nodiscard]] bool isVisible() const override { return shown_ && loaded_ && !destroyed_; }
    [[nodiscard]] bool isLoaded() const override { return loaded_ && !destroyed_; }

    [[nodiscard]] int id() const { return id_; }

private:
    void Report(const std::string& what) const;
    void Sync();
    void FinishLoad(bool fill, const std::string& failure);

    std::shared_ptr<AdSimulation> simulation_;
    int id_;
    std::string adUnitId_;
    bool shown_ = true;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace services
