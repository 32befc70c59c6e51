#include "game/Outgame/MainMenu/ToRecordSceneButton.h"

#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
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

HM_REGISTER_COMPONENT(ToRecordSceneButton);

}  // namespace game
