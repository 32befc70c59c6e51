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
// language a test sets with OnDevice) on a local network. Each launch is a run of its own; the
// device's settings are dropped once the game has ended.
class BundledGameTest : public ::testing::Test {
protected:
    void SetUp() override { OnDevice("en"); }
    void TearDown() override {
        app_.reset();
        engine::Application::ClearSystemLanguage();
        engine::Application::ForceReachability(std::nullopt);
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
