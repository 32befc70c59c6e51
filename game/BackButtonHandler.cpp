#include "game/BackButtonHandler.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "game/BackKeyPanel.h"

namespace game {

void BackButtonHandler::Update() {
    if (engine::Input::GetBackKeyDown() && !CloseTopmostPanel()) {
        Escape();
    }
}

bool BackButtonHandler::CloseTopmostPanel() {
    // Components are created in tree order, screen by screen: the last one is drawn on top.
    const auto& components = engine::World::Current().components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* panel = dynamic_cast<BackKeyPanel*>(*it);
        if (panel != nullptr && (*it)->isActiveAndEnabled() && panel->CloseOnBackKey()) {
            return true;
        }
    }
    return false;
}

void BackButtonHandler::Escape() {
    if (_sceneName == "quit") {
        engine::Application::Quit();
    } else {
        engine::SceneManager::LoadScene(_sceneName);
    }
}

}  // namespace game
