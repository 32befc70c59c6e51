#include "tests/game/support/GameTestWorld.h"

#include "engine/core/StartupHooks.h"

namespace game::testing {

bool GameTestWorld::Launch(const std::string& firstScene, bool persistentPrefs) {
    runtime_.reset();
    engine::StaticState::ResetAll();
    backend_.nextInput() = engine::InputState{};
    engine::RuntimeOptions options;
    options.contentDir = content_.root();
    if (persistentPrefs) {
        options.dataDir = content_.dataDir();
    }
    options.seed = 1;
    runtime_ = std::make_unique<engine::Runtime>(backend_, options);
    return runtime_->Start(firstScene);
}

bool GameTestWorld::Relaunch(const std::string& firstScene) { return Launch(firstScene, true); }

}  // namespace game::testing
