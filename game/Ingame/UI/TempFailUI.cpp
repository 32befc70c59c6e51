#include "game/Ingame/UI/TempFailUI.h"

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "game/ContentNames.h"

namespace game {

void TempFailUI::Awake() {
    if (_retryButton) {
        _retryButton->onClick.Subscribe([this] { Retry(); });
    } else {
        engine::Log::Error("TempFailUI on \"" + gameObject().Path() +
                           "\": _retryButton is not set");
    }
    if (_menuButton) {
        _menuButton->onClick.Subscribe([this] { BackToMenu(); });
    } else {
        engine::Log::Error("TempFailUI on \"" + gameObject().Path() + "\": _menuButton is not set");
    }
}

void TempFailUI::SetActiveUI(bool active) {
    if (_layer) {
        _layer->SetActive(active);
    }
}

void TempFailUI::Retry() {
    // No restart flag: the stage starts as on a first entry.
    engine::SceneManager::LoadScene(kStageScene);
}

void TempFailUI::BackToMenu() {
    engine::SceneManager::LoadScene(kMenuScene);
}

}  // namespace game
