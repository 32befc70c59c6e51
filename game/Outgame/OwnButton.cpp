#include "game/Outgame/OwnButton.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

engine::Button* OwnButton(const engine::Component& owner) {
    auto* button = owner.GetComponent<engine::Button>();
    if (button == nullptr) {
        engine::Log::Error(std::string(engine::TypeRegistry::NameOf(owner)) + " on \"" +
                           owner.gameObject().Path() + "\": no Button on its object");
    }
    return button;
}

}  // namespace game
