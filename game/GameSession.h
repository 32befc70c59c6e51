#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace game {

class AdManager;
class AppUpdateEventHandler;
class GameManager;
class NetworkErrorHandler;
class SoundManager;
class StagePreloader;

// The game's managers for one run, reached through their Instance() accessors. It belongs to
// the current engine run (engine::RunState), so it ends with the launch and the next launch
// makes its own managers afresh. The managers that are components live on objects of the World
// and are held by reference; the others are owned here and destroyed with the run, the last made
// first.
class GameSession {
public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The current run's session, made on first use.
    [[nodiscard]] static GameSession& Current();

    std::unique_ptr<GameManager> gameManager;
    std::unique_ptr<StagePreloader> stagePreloader;
    std::unique_ptr<AdManager> adManager;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<NetworkErrorHandler> networkErrorHandler;
    engine::Ref<AppUpdateEventHandler> appUpdateEventHandler;
};

}  // namespace game
