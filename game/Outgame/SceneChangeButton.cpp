#include "game/Outgame/SceneChangeButton.h"

#include "engine/core/SceneManager.h"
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

}  // namespace game
