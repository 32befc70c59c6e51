#include "game/BackButtonHandler.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void BackButtonHandler::Update() {
    if (engine::Input::GetBackKeyDown()) {
        Escape();
    }
}

void BackButtonHandler::Escape() {
    if (_sceneName == "quit") {
        engine::Application::Quit();
    } else {
        engine::SceneManager::LoadScene(_sceneName);
    }
}

HM_REGISTER_COMPONENT(BackButtonHandler);

}  // namespace game
