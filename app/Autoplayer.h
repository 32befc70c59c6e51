#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "app/HeadlessSession.h"
#include "app/RunResult.h"
#include "app/ScreenQuery.h"
#include "app/StageProbe.h"

namespace app {

// Plays stage attempts the way a player would, from the menu: the start button, the opening
// talk closed with a touch, and once the picture takes taps either the answer or a miss; then
// through the result banner (closing the centre banner popup when it is up) to the clear
// screen and on to the next stage, or to the fail screen, where it either retries or asks for
// the rewarded video (falling back to a retry when no reward comes). The seed picks every
// choice, so a seed gives the same game every time. Its taps land as a player's do (an ad
// over a control takes them; it taps only what it can reach), and it closes an interstitial by
// its close control.
//
// An attempt is one judged tap: a clear when it found the answer, a fail when it missed (even
// if the rewarded video then clears the stage). It is over when the next screen is built.
// Writes "autoplay: N attempts, C clears, F fails" as the last line. A run of at least
// kMemoryMark attempts writes before it "autoplay memory: resident A MB after kMemoryMark
// attempts, B MB at the end", so that a long run shows whether memory grows with play.
class Autoplayer {
public:
    // Game time an attempt may take before the autoplay gives up on it.
    static constexpr double kAttemptLimitSeconds = 120.0;
    static constexpr int kMemoryMark = 100;

    Autoplayer(HeadlessSession& session, std::uint32_t seed);

    RunResult Run(int attempts);

    [[nodiscard]] int attempts() const { return attempts_; }
    [[nodiscard]] int clears() const { return clears_; }
    [[nodiscard]] int fails() const { return fails_; }

private:
    enum class FailChoice { Retry, Reward };

    // One step of play on the current screen; false with `result` set when it cannot go on.
    bool Act(RunResult& result);
    bool ActOnStage(RunResult& result);
    bool ActOnFailScreen();
    // The object a layout field of the first component of the type refers to, when it is
    // active in the hierarchy.
    [[nodiscard]] engine::GameObject* ActiveField(const char* type, const char* field) const;
    // The same for a control, when a tap on it would reach it (nothing drawn over it).
    [[nodiscard]] engine::GameObject* TappableField(const char* type, const char* field) const;
    bool TapObject(const engine::GameObject& object);
    void NewScreen();
    bool Coin();
    [[nodiscard]] std::string Situation() const;

    HeadlessSession& session_;
    ScreenQuery screen_;
    StageProbe stage_;
    std::mt19937 random_;
    engine::ScopedSubscription<const std::string&> sceneLoads_;
    std::uint64_t loads_ = 0;

    int attempts_ = 0;
    int clears_ = 0;
    int fails_ = 0;

    // The screen being played: reset whenever a screen is built.
    std::uint64_t screenLoad_ = 0;
    bool tapped_ = false;
    std::optional<FailChoice> failChoice_;
    std::optional<double> rewardAskedAt_;
    double attemptStart_ = 0.0;

    // Resident bytes when the screen after attempt kMemoryMark was built.
    std::optional<std::uint64_t> residentAtMark_;
};

}  // namespace app
