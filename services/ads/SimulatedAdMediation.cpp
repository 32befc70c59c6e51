#include "services/ads/SimulatedAdMediation.h"

#include <string_view>

#include "services/MainThreadReports.h"

namespace services {
namespace {

constexpr std::string_view kService = "ad mediation";
const std::string kNotInitialized = "not initialized";
const std::string kNoFill = "no fill";
const std::string kAlreadyShowing = "already showing";

}  // namespace

std::shared_ptr<SimulatedAdMediation> SimulatedAdMediation::Create(
    std::shared_ptr<AdSimulation> simulation) {
    std::shared_ptr<SimulatedAdMediation> mediation(
        new SimulatedAdMediation(std::move(simulation)));
    mediation->simulation_->mediation_ = mediation;
    return mediation;
}

SimulatedAdMediation::SimulatedAdMediation(std::shared_ptr<AdSimulation> simulation)
    : simulation_(std::move(simulation)), state_(simulation_->state_) {}

void SimulatedAdMediation::After(double seconds, std::function<void(SimulatedAdMediation&)> step) {
    MainThreadReports::PostAfter(
        seconds,
        [weak = weak_from_this(), step = std::move(step)] {
            if (auto self = weak.lock()) {
                step(*self);
            }
        },
        kService);
}

void SimulatedAdMediation::Init(std::function<void()> onInitialized) {
    simulation_->Report("ad init requested");
    state_.initRequested = true;
    waitingForInit_.push_back(std::move(onInitialized));
    if (state_.initialized) {
        After(0.0, [](SimulatedAdMediation& self) { self.CompleteInit(); });
        return;
    }
    const AdScript& script = simulation_->script();
    if (startupBegun_ || !script.started) {
        return;
    }
    startupBegun_ = true;
    After(script.startupDelay, [](SimulatedAdMediation& self) { self.CompleteInit(); });
}

void SimulatedAdMediation::CompleteInit() {
    state_.initialized = true;
    simulation_->Report("ad init complete");
    // A callback may call Init again; it then waits for the next delivery.
    std::vector<std::function<void()>> waiting;
    waiting.swap(waitingForInit_);
    for (auto& callback : waiting) {
        if (callback) {
            callback();
        }
    }
}

void SimulatedAdMediation::ShowBanner(BannerPosition position, BannerType type) {
    simulation_->Report("ad banner show " + std::string(engine::EnumToName(position)) + " " +
                        std::string(engine::EnumToName(type)));
    state_.banner.shown = true;
    state_.banner.position = position;
    state_.banner.type = type;
    if (!state_.initialized) {
        After(0.0, [](SimulatedAdMediation& self) {
            self.simulation_->Report("ad banner load failed " + kNotInitialized);
            self.OnBannerLoadFailed.Raise(kNotInitialized);
        });
        return;
    }
    const AdScript& script = simulation_->script();
    const bool fill = script.bannerFill;
    After(script.bannerLoadLatency, [fill](SimulatedAdMediation& self) {
        self.state_.banner.loaded = fill;
        if (fill) {
            self.simulation_->Report("ad banner loaded");
            self.OnBannerLoaded.Raise();
        } else {
            self.simulation_->Report("ad banner load failed " + kNoFill);
            self.OnBannerLoadFailed.Raise(kNoFill);
        }
    });
}

void SimulatedAdMediation::HideBanner() {
    simulation_->Report("ad banner hide");
    state_.banner.shown = false;
}

void SimulatedAdMediation::ShowInterstitial(std::function<void()> onClosed) {
    simulation_->Report("ad interstitial show");
    const AdScript& script = simulation_->script();
    const std::string* failure = nullptr;
    if (!state_.initialized) {
        failure = &kNotInitialized;
    } else if (state_.interstitialShowing) {
        failure = &kAlreadyShowing;
    } else if (!script.interstitialFill) {
        failure = &kNoFill;
    }
    if (failure != nullptr) {
        After(0.0, [failure](SimulatedAdMediation& self) { self.FailInterstitial(*failure); });
        return;
    }

    const std::uint64_t serial = ++interstitialSerial_;
    interstitialClosed_ = std::move(onClosed);
    state_.interstitialShowing = true;
    const double duration = script.interstitialDuration;
    if (duration > 0.0) {
        simulation_->interstitialClosesAt_ = MainThreadReports::Now() + duration;
    } else {
        simulation_->interstitialClosesAt_.reset();
    }
    After(0.0, [](SimulatedAdMediation& self) {
        self.simulation_->Report("ad interstitial loaded");
        self.OnInterstitialLoaded.Raise();
    });
    if (duration > 0.0) {
        After(duration, [serial](SimulatedAdMediation& self) {
            if (self.interstitialSerial_ == serial && self.state_.interstitialShowing) {
                self.EndInterstitial();
            }
        });
    }
}

void SimulatedAdMediation::FailInterstitial(const std::string& message) {
    simulation_->Report("ad interstitial load failed " + message);
    OnInterstitialLoadFailed.Raise(message);
}

void SimulatedAdMediation::EndInterstitial() {
    state_.interstitialShowing = false;
    simulation_->interstitialClosesAt_.reset();
    auto closed = std::move(interstitialClosed_);
    interstitialClosed_ = nullptr;
    simulation_->Report("ad interstitial closed");
    if (closed) {
        closed();
    }
}

bool SimulatedAdMediation::CloseInterstitialByPlayer() {
    if (!state_.interstitialShowing) {
        return false;
    }
    // Off the screen at once; the game hears of it next frame. The timed close of this ad is
    // cancelled by the new serial.
    state_.interstitialShowing = false;
    simulation_->interstitialClosesAt_.reset();
    ++interstitialSerial_;
    After(0.0, [closed = std::move(interstitialClosed_)](SimulatedAdMediation& self) {
        self.simulation_->Report("ad interstitial closed");
        if (closed) {
            closed();
        }
    });
    interstitialClosed_ = nullptr;
    return true;
}

void SimulatedAdMediation::ShowRewardedVideo(std::function<void(bool)> onEnded) {
    simulation_->Report("ad rewarded show");
    if (!IsRewardedVideoReady()) {
        simulation_->Report("ad rewarded not ready");
        return;
    }
    const AdScript& script = simulation_->script();
    const bool earned = script.rewardedOutcome == RewardedOutcome::Earned;
    // A viewer who gives up does so half-way through.
    const double playFor = earned ? script.rewardedVideoLength : script.rewardedVideoLength / 2.0;
    const std::uint64_t serial = ++rewardedSerial_;
    rewardedEnded_ = std::move(onEnded);
    state_.rewardedPlaying = true;
    simulation_->rewardedEndsAt_ = MainThreadReports::Now() + playFor;
    After(playFor, [serial, earned](SimulatedAdMediation& self) {
        if (self.rewardedSerial_ == serial && self.state_.rewardedPlaying) {
            self.EndRewardedVideo(earned);
        }
    });
}

void SimulatedAdMediation::EndRewardedVideo(bool rewardEarned) {
    state_.rewardedPlaying = false;
    auto ended = std::move(rewardedEnded_);
    rewardedEnded_ = nullptr;
    simulation_->Report(rewardEarned ? "ad rewarded ended earned" : "ad rewarded ended closed");
    if (ended) {
        ended(rewardEarned);
    }
}

bool SimulatedAdMediation::CloseRewardedVideoByPlayer() {
    if (!state_.rewardedPlaying) {
        return false;
    }
    state_.rewardedPlaying = false;
    ++rewardedSerial_;
    After(0.0, [ended = std::move(rewardedEnded_)](SimulatedAdMediation& self) {
        self.simulation_->Report("ad rewarded ended closed");
        if (ended) {
            ended(false);
        }
    });
    rewardedEnded_ = nullptr;
    return true;
}

bool SimulatedAdMediation::IsRewardedVideoReady() const {
    return state_.initialized && !state_.rewardedPlaying &&
           simulation_->script().rewardedOutcome != RewardedOutcome::NoneReady;
}

}  // namespace services
