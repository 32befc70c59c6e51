#include "app/Autoplayer.h"

#include <cstdio>

#include "app/ResidentMemory.h"
#include "app/ServiceOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "services/ServiceHub.h"

namespace app {
namespace {

// How long the autoplay lets the game run between two of its actions.
constexpr double kPause = 0.1;
// Beyond the video's own length, how long a requested reward may take before a retry.
constexpr double kRewardSlack = 2.0;

}  // namespace

Autoplayer::Autoplayer(HeadlessSession& session, std::uint32_t seed)
    : session_(session),
      screen_(session.driver()),
      stage_(session.driver()),
      // Its own sequence: the game's random draws stay what they would be without it.
      random_(seed ^ 0x5EEDA11Fu) {
    sceneLoads_ = engine::ScopedSubscription<const std::string&>(
        session.world().OnSceneLoaded,
        session.world().OnSceneLoaded.Subscribe([this](const std::string&) { ++loads_; }));
}

bool Autoplayer::Coin() {
    return (random_() >> 31U) != 0U;
}

std::string Autoplayer::Situation() const {
    return "on the screen " + screen_.SceneName() + ", attempt " + std::to_string(attempts_) +
           (tapped_ ? " (tapped)" : " (not tapped yet)");
}

engine::GameObject* Autoplayer::ActiveField(const char* type, const char* field) const {
    const ScreenQuery::FieldTarget target = screen_.Field(type, field);
    if (target.status != ScreenQuery::FieldTarget::Status::Found ||
        !target.object->activeInHierarchy()) {
        return nullptr;
    }
    return target.object;
}

engine::GameObject* Autoplayer::TappableField(const char* type, const char* field) const {
    engine::GameObject* object = ActiveField(type, field);
    return object != nullptr && ScreenQuery::Reachable(*object) ? object : nullptr;
}

bool Autoplayer::TapObject(const engine::GameObject& object) {
    return session_.Tap(engine::HeadlessDriver::ScreenCenterOf(object)) &&
           session_.RunSeconds(kPause);
}

void Autoplayer::NewScreen() {
    if (attempts_ >= kMemoryMark && !residentAtMark_ && loads_ != screenLoad_) {
        residentAtMark_ = ResidentMemory::Bytes();
    }
    screenLoad_ = loads_;
    tapped_ = false;
    failChoice_.reset();
    rewardAskedAt_.reset();
    attemptStart_ = session_.world().time();
}

bool Autoplayer::ActOnStage(RunResult& result) {
    std::string seen;
    if (StageProbe::Decoding()) {
        // In the window: the answer is looked for once the mask is here, as no frame waits.
        return session_.RunSeconds(kPause);
    }
    if (stage_.Armed()) {
        const bool answer = Coin();
        const std::optional<engine::Vector2> point =
            answer ? stage_.AnswerPoint(seen)
                   : stage_.MissPoint(static_cast<std::uint32_t>(random_()), seen);
        if (!point) {
            result = {ExitStatus::Failure, "autoplay: " + seen};
            return false;
        }
        tapped_ = true;
        ++attempts_;
        ++(answer ? clears_ : fails_);
        session_.Tap(*point);
        return true;
    }
    if (screen_.Count("ShortTalkUI") > 0) {
        // Any touch closes the opening talk; the picture ignores it until it is armed.
        const std::optional<engine::Vector2> point = stage_.AnswerPoint(seen);
        if (!point) {
            result = {ExitStatus::Failure, "autoplay: " + seen};
            return false;
        }
        session_.Tap(*point);
    }
    session_.RunSeconds(kPause);
    return true;
}

bool Autoplayer::ActOnFailScreen() {
    if (!failChoice_) {
        failChoice_ = Coin() ? FailChoice::Reward : FailChoice::Retry;
    }
    if (*failChoice_ == FailChoice::Retry) {
        if (ActiveField("FailUI", "_adQuestionLayer") != nullptr) {
            if (engine::GameObject* no = TappableField("FailUI", "_viewAdQuestionNoButton")) {
                return TapObject(*no);
            }
        }
        if (engine::GameObject* retry = TappableField("FailUI", "_retryButton")) {
            return TapObject(*retry);
        }
        return session_.RunSeconds(kPause);
    }
    const double now = session_.world().time();
    if (!rewardAskedAt_) {
        if (ActiveField("FailUI", "_adQuestionLayer") == nullptr) {
            if (engine::GameObject* ask = TappableField("FailUI", "_adQuestionButton")) {
                return TapObject(*ask);
            }
        } else if (engine::GameObject* yes = TappableField("FailUI", "_viewAdQuestionYesButton")) {
            rewardAskedAt_ = now;
            return TapObject(*yes);
        }
        return session_.RunSeconds(kPause);
    }
    const double videoLength = services::ServiceHub::AdSimulation().script().rewardedVideoLength;
    if (now - *rewardAskedAt_ > videoLength + kRewardSlack) {
        failChoice_ = FailChoice::Retry;  // no reward came: play on by retrying
    }
    return session_.RunSeconds(kPause);
}

bool Autoplayer::Act(RunResult& result) {
    // An interstitial or the share dialog takes every tap: closed as a player closes it.
    engine::OverlayState panels;
    ServiceOverlay::Capture(panels);
    if (panels.interstitialShowing) {
        return session_.Tap(panels.interstitialClose.center()) && session_.RunSeconds(kPause);
    }
    if (panels.shareShowing) {
        return session_.Tap(panels.shareDismiss.center()) && session_.RunSeconds(kPause);
    }
    if (!tapped_) {
        if (engine::Component* start = screen_.driver().FindComponent("StartButton")) {
            return TapObject(start->gameObject());
        }
        if (screen_.Count("PictureUI") > 0) {
            return ActOnStage(result);
        }
        result = {ExitStatus::Failure, "autoplay: the screen " + screen_.SceneName() +
                                           " has neither a StartButton nor a PictureUI"};
        return false;
    }
    if (ActiveField("CentorBannerUI", "_layer") != nullptr) {
        if (engine::GameObject* close = TappableField("CentorBannerUI", "_closeButton")) {
            return TapObject(*close);
        }
    }
    if (ActiveField("ClearUI", "_layer") != nullptr) {
        if (engine::GameObject* next = TappableField("ClearUI", "_nextStageButton")) {
            return TapObject(*next);
        }
    }
    if (engine::GameObject* talk = ActiveField("VisualNovelTalkUI", "_layer")) {
        // A chapter's closing between two stages: each touch shows its next line.
        return TapObject(*talk);
    }
    if (ActiveField("FailUI", "_layer") != nullptr) {
        return ActOnFailScreen();
    }
    if (ActiveField("ResultUI", "_layer") != nullptr) {
        if (engine::GameObject* next = TappableField("ResultUI", "_nextButton")) {
            return TapObject(*next);
        }
    }
    session_.RunSeconds(kPause);
    return true;
}

RunResult Autoplayer::Run(int attempts) {
    RunResult result;
    NewScreen();
    while (!session_.over()) {
        if (loads_ != screenLoad_) {
            NewScreen();
        }
        if (attempts_ >= attempts && !tapped_) {
            break;
        }
        if (session_.world().time() - attemptStart_ > kAttemptLimitSeconds) {
            result = {ExitStatus::Failure,
                      "autoplay: no progress in " +
                          std::to_string(static_cast<int>(kAttemptLimitSeconds)) +
                          " s of game time " + Situation()};
            return result;
        }
        if (!Act(result)) {
            if (!result.ok()) {
                return result;
            }
        }
    }
    session_.Finish(session_.over() ? session_.NaturalEnd() : EndReason::Autoplay);
    if (residentAtMark_) {
        if (const auto now = ResidentMemory::Bytes()) {
            const auto mb = [](std::uint64_t bytes) {
                char text[32];
                std::snprintf(text, sizeof text, "%.1f",
                              static_cast<double>(bytes) / (1024.0 * 1024.0));
                return std::string(text);
            };
            session_.transcript().WritePlain("autoplay memory: resident " + mb(*residentAtMark_) +
                                             " MB after " + std::to_string(kMemoryMark) +
                                             " attempts, " + mb(*now) + " MB at the end");
        }
    }
    session_.transcript().WritePlain("autoplay: " + std::to_string(attempts_) + " attempts, " +
                                     std::to_string(clears_) + " clears, " +
                                     std::to_string(fails_) + " fails");
    return result;
}

}  // namespace app
