#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/headless/CodeSceneSource.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/core/World.h"

namespace engine::testing {

// A World on the headless backend with screens built by code. The world is made by the test or
// a derived fixture, once any process-wide state it needs is reset, and goes in TearDown:
// before the members of derived fixtures that its components use.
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

    HeadlessBackend backend_;
    CodeSceneSource scenes_;
    std::unique_ptr<World> world_;
};

}  // namespace engine::testing
