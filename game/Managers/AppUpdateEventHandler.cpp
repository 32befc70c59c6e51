#include "game/Managers/AppUpdateEventHandler.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/StartupHooks.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameSession.h"
#include "game/Ingame/GameManager.h"

namespace game {

const bool AppUpdateEventHandler::registered_ = AppUpdateEventHandler::RegisterHooks();

bool AppUpdateEventHandler::RegisterHooks() {
    engine::StartupHooks::Register(engine::StartupStage::AfterFirstSceneBuilt,
                                   &AppUpdateEventHandler::GenerateInstance);
    return true;
}

AppUpdateEventHandler& AppUpdateEventHandler::Instance() {
    if (!GameSession::Current().appUpdateEventHandler) {
        GenerateInstance();
    }
    return *GameSession::Current().appUpdateEventHandler;
}

void AppUpdateEventHandler::GenerateInstance() {
    // Belongs to the first screen: not kept across screen changes.
    engine::GameObject* object = engine::GameObject::Create("AppUpdateEventHandler");
    GameSession::Current().appUpdateEventHandler = object->AddComponent<AppUpdateEventHandler>();
}

void AppUpdateEventHandler::Awake() {
    _lastPlayedAppVersion = engine::PlayerPrefs::GetString("LastVersion", "");
    engine::PlayerPrefs::SetString("LastVersion", engine::Application::version());
    if (_lastPlayedAppVersion != engine::Application::version()) {
        UpdatedInThisPlay_ = true;
    }
}

void AppUpdateEventHandler::Start() {
    // As the game manager reads it: a stored flag that does not read as a number is no first
    // play.
    if (engine::PlayerPrefs::GetInt("IsFirstPlay",
                                    engine::PlayerPrefs::HasKey("IsFirstPlay") ? 1 : 0) == 0) {
        engine::PlayerPrefs::SetInt("IsFirstPlay", 1);
        OnFirstPlayHandler();
        return;
    }
    if (UpdatedInThisPlay_) {
        OnUpdateHandler(_lastPlayedAppVersion);
    }
}

void AppUpdateEventHandler::OnFirstPlayHandler() {
    IsFirstPlay_ = true;
    engine::Log::Info("FirstPlay");
    OnFirstPlay.Raise();
}

void AppUpdateEventHandler::OnUpdateHandler(const std::string& lastVersion) {
    engine::Log::Info("Updated " + lastVersion + " to " + engine::Application::version());
    if (lastVersion == "1.11") {
        GameManager& game = GameManager::Instance();
        // In 64 bits: an edited store may hold the largest 32-bit index, and one more than that
        // does not fit.
        const std::int64_t next = std::int64_t{game.LastClearedStageIndex()} + 1;
        game.SetLastPlayedStageIndex(
            static_cast<std::int32_t>(std::min<std::int64_t>(next, game.StageCount() - 1)));
    }
    OnUpdate.Raise(lastVersion);
}

}  // namespace game
