#pragma once

#include <memory>
#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessDriver.h"
#include "game/GameApp.h"

namespace game {
class PictureUI;
}

namespace bench {

// A headless launch of the game on the bundled content, driven the way a player would drive
// it, for the screen benchmarks. Nothing is drawn and the store is kept in memory. Every step
// that fails leaves a message in error() and returns false, so that a benchmark can skip with
// the reason instead of measuring the wrong screen.
class BundledGame {
public:
    BundledGame();
    ~BundledGame();
    BundledGame(const BundledGame&) = delete;
    BundledGame& operator=(const BundledGame&) = delete;

    // Builds the menu, the first screen.
    bool Launch();
    // Opens a screen through SceneManager and runs the frame that builds it and its first frame.
    bool Open(const std::string& scene);
    // Opens the stage screen from the menu's start button, closes the opening talk with a
    // touch and runs until the picture takes taps.
    bool OpenStageArmed();
    // Runs frames for `seconds` of game time, so that slides, ad loads and timed routines reach
    // the state they keep.
    void WarmUp(double seconds);
    void RunFrame() { app_->RunFrame(); }

    // The stage picture of the current screen, or null.
    [[nodiscard]] game::PictureUI* Picture() const;
    // Whether the stage flow listens to the picture's taps.
    [[nodiscard]] bool Armed() const;
    [[nodiscard]] engine::HeadlessDriver& driver() { return driver_; }
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    bool Fail(std::string message);
    bool CheckScene(const std::string& scene);

    engine::HeadlessBackend backend_;
    engine::HeadlessDriver driver_{backend_};
    std::unique_ptr<game::GameApp> app_;
    int logListener_ = 0;
    std::string firstLoggedError_;
    std::string error_;
};

}  // namespace bench
