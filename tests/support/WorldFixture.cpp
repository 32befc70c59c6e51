#include "tests/support/WorldFixture.h"

namespace engine::testing {

World& WorldFixture::MakeWorld(SceneSource& scenes) {
    // Only one World runs at a time.
    world_.reset();
    world_ = std::make_unique<World>(backend_, scenes);
    return *world_;
}

void WorldFixture::StartWorld(const std::string& firstScene) {
    ASSERT_TRUE(MakeWorld().Start(firstScene)) << "screen " << firstScene;
}

void WorldFixture::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        world_->RunFrame();
    }
}

}  // namespace engine::testing
