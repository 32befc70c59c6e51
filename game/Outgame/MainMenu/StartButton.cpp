#include "game/Outgame/MainMenu/StartButton.h"

#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "game/ContentNames.h"
#include "game/Ingame/GameManager.h"
#include "game/Ingame/StagePreloader.h"
#include "game/Outgame/OwnButton.h"

namespace game {

void StartButton::Awake() {
    _button = OwnButton(*this);
    if (_button) {
        _button->onClick.Subscribe([this] { OnClick(); });
    }
}

void StartButton::Start() {
    StagePreloader::Instance().Prepare(StageToStart(false));
}

std::int32_t StartButton::StageToStart(bool report) {
    GameManager& game = GameManager::Instance();
    const std::int32_t count = game.StageCount();
    if (count <= 0) {
        return -1;
    }
    // A content update with fewer stages, or an edited store, can leave a stored index that has
    // no stage; the nearest stage that exists is resumed instead.
    const std::int32_t index = game.LastPlayedStageIndex();
    if (index >= 0 && index < count) {
        return index;
    }
    const std::int32_t clamped = index < 0 ? 0 : count - 1;
    if (report) {
        engine::Log::Warning("The stored LastPlayedStageIndex " + std::to_string(index) +
                             " is outside the stage table of " + std::to_string(count) +
                             "; starting stage index " + std::to_string(clamped));
    }
    return clamped;
}

void StartButton::OnClick() {
    const std::int32_t index = StageToStart(true);
    if (index < 0) {
        engine::Log::Error("The stage table has no stages; there is nothing to start");
        return;
    }
    GameManager::Instance().selectedStageIndex = index;
    engine::SceneManager::LoadScene(kStageScene);
}

}  // namespace game
