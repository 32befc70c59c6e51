#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backends/headless/CodeSceneSource.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/base/RunState.h"
#include "engine/core/World.h"

namespace engine::testing {

// A World on the headless backend with screens built by code, in a run of its own: what the
// test's facades and objects keep (resources, the prefs store, the services, the game's
// managers) is made fresh for the test and ends with the fixture. The world is made by the test
// or a derived fixture and goes in TearDown: before the members of derived fixtures that its
// components use.
class WorldFixture : public ::testing::Test {
protected:
    void TearDown() override { world_.reset(); }

    // A fresh world over `scenes`, not started: the one before it goes first.
    World& MakeWorld(SceneSource& scenes);
    World& MakeWorld() { return MakeWorld(scenes_); }
    // A fresh world over scenes_ on `firstScene`; fails the test when that screen cannot be
    // built.
    void StartWorld(const std::string& firstScene);
    void RunFrames(int count);

    [[nodiscard]] World& world() { return *world_; }

    // Ends the world and the run, and opens a fresh run, as a new launch of the app would.
    void NewRun() {
        world_.reset();
        run_.reset();
        run_.emplace();
    }

    std::optional<RunState> run_{std::in_place};
    HeadlessBackend backend_;
    CodeSceneSource scenes_;
    std::unique_ptr<World> world_;
};

}  // namespace engine::testing
