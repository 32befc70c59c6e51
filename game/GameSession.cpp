#include "game/GameSession.h"

#include "engine/base/RunState.h"
#include "game/Ingame/GameManager.h"
#include "game/Ingame/StagePreloader.h"
#include "game/Managers/AdManager.h"
#include "game/Managers/AppUpdateEventHandler.h"
#include "game/Managers/NetworkErrorHandler.h"
#include "game/Managers/SoundManager.h"

namespace game {

GameSession::GameSession() = default;

GameSession::~GameSession() {
    // The managers made later may use those made before them (the preloader and the ad manager
    // read the game manager's table): the reverse of the order they were made in.
    adManager.reset();
    stagePreloader.reset();
    gameManager.reset();
}

GameSession& GameSession::Current() {
    return engine::RunState::Get<GameSession>();
}

}  // namespace game
