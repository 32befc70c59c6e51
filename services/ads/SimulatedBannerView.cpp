#include "services/ads/SimulatedBannerView.h"

#include "services/MainThreadReports.h"

namespace services {

SimulatedBannerView::SimulatedBannerView(std::shared_ptr<AdSimulation> simulation, int id,
                                         std::string adUnitId)
    : simulation_(std::move(simulation)), id_(id), adUnitId_(std::move(adUnitId)) {}

SimulatedBannerView::~SimulatedBannerView() {
    // Releasing the last handle takes the view off the screen, as Destroy does.
    if (!destroyed_) {
        simulation_->ForgetView(id_);
    }
}

void SimulatedBannerView::Report(const std::string& what) const {
    simulation_->Report("ad view " + std::to_string(id_) + " " + what);
}

void SimulatedBannerView::Sync() {
    if (BannerViewState* state = simulation_->FindView(id_)) {
        state->shown = shown_;
        state->loaded = loaded_;
    }
}

void SimulatedBannerView::LoadAd(const AdRequest& /*request*/) {
    if (destroyed_) {
        return;
    }
    Report("load");
    const AdScript& script = simulation_->script();
    const bool fill = script.bannerFill && !adUnitId_.empty();
    const std::string failure = adUnitId_.empty() ? "invalid ad unit id" : "no fill";
    MainThreadReports::PostAfter(
        script.bannerLoadLatency,
        [weak = weak_from_this(), fill, failure] {
            if (auto self = weak.lock()) {
                self->FinishLoad(fill, failure);
            }
        },
        "banner ad SDK");
}

void SimulatedBannerView::FinishLoad(bool fill, const std::string& failure) {
    if (destroyed_) {
        return;
    }
    if (fill) {
        loaded_ = true;
        Sync();
        Report("loaded");
        OnBannerAdLoaded.Raise();
    } else {
        // A failed reload leaves an ad that loaded earlier in place.
        Report("load failed " + failure);
        OnBannerAdLoadFailed.Raise(failure);
    }
}

void SimulatedBannerView::Show() {
    if (destroyed_) {
        return;
    }
    Report("show");
    shown_ = true;
    Sync();
}

void SimulatedBannerView::Hide() {
    if (destroyed_) {
        return;
    }
    Report("hide");
    shown_ = false;
    Sync();
}

void SimulatedBannerView::Destroy() {
    if (destroyed_) {
        return;
    }
    Report("destroy");
    destroyed_ = true;
    simulation_->ForgetView(id_);
}

}  // namespace services
