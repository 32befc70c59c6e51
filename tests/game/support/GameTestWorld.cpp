#include "tests/game/support/GameTestWorld.h"

#include "engine/platform/Application.h"
#include "game/GameSettings.h"
#include "game/GameTypes.h"
#include "services/ServiceHub.h"

namespace game::testing {

bool GameTestWorld::Launch(const std::string& firstScene, bool persistentPrefs) {
    // The previous launch ends whole before the next begins: each is a run of its own.
    runtime_.reset();
    backend_.nextInput() = engine::InputState{};
    engine::RuntimeOptions options;
    options.contentDir = content_.root();
    if (persistentPrefs) {
        options.dataDir = content_.dataDir();
    }
    options.seed = 1;
    options.decodes = decodes_;
    // Tests never depend on this machine's network: online unless a test says otherwise.
    if (!networkChosen_) {
        engine::Application::ForceReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        networkChosen_ = true;
    }
    runtime_ = std::make_unique<engine::Runtime>(backend_, options);
    RegisterTypes();
    services::ServiceHub::InstallSimulated(content_.dataDir());
    if (const engine::Result<> settings = GameSettings::Load(content_.root() / "settings.json");
        !settings) {
        ADD_FAILURE() << settings.error();
    }
    return runtime_->Start(firstScene);
}

void GameTestWorld::TearDown() {
    runtime_.reset();
    services::ServiceHub::OnReport.Clear();
}

bool GameTestWorld::Relaunch(const std::string& firstScene) {
    return Launch(firstScene, true);
}

}  // namespace game::testing
