#include "game/Outgame/SceneChangeButton.h"

#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Outgame/OwnButton.h"

namespace game {

void SceneChangeButton::Awake() {
    if (auto* button = OwnButton(*this)) {
        button->onClick.Subscribe([this] { OnClick(); });
    }
}

void SceneChangeButton::OnClick() {
    engine::SceneManager::LoadScene(_sceneName);
}

HM_REGISTER_COMPONENT(SceneChangeButton);

}  // namespace game
