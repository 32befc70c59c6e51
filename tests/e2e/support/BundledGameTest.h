#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/core/StartupHooks.h"
#include "engine/platform/Application.h"
#include "game/GameApp.h"

namespace game::testing {

// The fixture of the tests that play the bundled game headless: a device in English (or the
// language a test sets with OnDevice) on a local network. The game ends before the platform
// state is reset, so that nothing it still holds outlives the test.
class BundledGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::StaticState::ResetAll();
        OnDevice("en");
    }
    void TearDown() override {
        app_.reset();
        engine::Application::ResetForTests();
    }

    static void OnDevice(const char* language) {
        engine::Application::SetSystemLanguage(language);
        engine::Application::ForceReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    engine::HeadlessBackend backend_;
    engine::HeadlessDriver drive_{backend_};
    std::unique_ptr<GameApp> app_;
};

}  // namespace game::testing
