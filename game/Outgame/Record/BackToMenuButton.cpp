#include "game/Outgame/Record/BackToMenuButton.h"

#include "engine/core/SceneManager.h"
#include "game/ContentNames.h"
#include "game/Outgame/OwnButton.h"

namespace game {

void BackToMenuButton::Awake() {
    _button = OwnButton(*this);
    if (_button) {
        _button->onClick.Subscribe([this] { BackToMenu(); });
    }
}

void BackToMenuButton::BackToMenu() {
    engine::SceneManager::LoadScene(kMenuScene);
}

}  // namespace game
