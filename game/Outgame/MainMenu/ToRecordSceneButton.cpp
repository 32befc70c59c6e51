#include "game/Outgame/MainMenu/ToRecordSceneButton.h"

#include "engine/core/SceneManager.h"
#include "game/ContentNames.h"
#include "game/Outgame/OwnButton.h"

namespace game {

void ToRecordSceneButton::Awake() {
    _button = OwnButton(*this);
    if (_button) {
        _button->onClick.Subscribe([this] { OnClick(); });
    }
}

void ToRecordSceneButton::OnClick() {
    engine::SceneManager::LoadScene(kRecordScene);
}

}  // namespace game
