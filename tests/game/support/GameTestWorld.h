#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/runtime/Runtime.h"
#include "tests/game/support/TestContent.h"

namespace game::testing {

// A launch of the game on the headless backend over a test's own content folder, with the
// prefs store in that folder's data dir so that a relaunch sees what the last launch stored.
class GameTestWorld : public ::testing::Test {
protected:
    // Ends the launch, and drops the services' report subscribers the test left: those belong
    // to the process, not to the run.
    void TearDown() override;

    // Starts a launch on the given first screen, a run of its own: nothing of the last launch
    // but what its store wrote is seen. False when the screen cannot be built.
    bool Launch(const std::string& firstScene, bool persistentPrefs = true);
    // Ends the current launch and starts a new one on the same content and store.
    bool Relaunch(const std::string& firstScene);

    engine::HeadlessDriver& drive() { return driver_; }
    engine::World& world() { return runtime_->world(); }

    TestContent content_;
    engine::HeadlessBackend backend_;
    engine::HeadlessDriver driver_{backend_};
    std::unique_ptr<engine::Runtime> runtime_;
    bool networkChosen_ = false;
    // The decode policy of the launches to come (a test that decodes as the window does).
    engine::DecodePolicy decodes_ = engine::DecodePolicy::WaitAlways;
};

}  // namespace game::testing
