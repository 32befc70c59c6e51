#pragma once

#include <string>

#include "engine/core/World.h"

namespace engine {

// Screens by name.
class SceneManager {
public:
    // Records the request; the screen changes at the end of the frame. A later request in the
    // same frame replaces an earlier one.
    static void LoadScene(const std::string& name) { World::Current().LoadScene(name); }
    [[nodiscard]] static const std::string& ActiveSceneName() {
        return World::Current().activeScene().name();
    }
};

// Removes the object (and its children) at the end of the frame.
inline void Destroy(GameObject* object) {
    World::Current().Destroy(object);
}
// Moves the object's root to the scene that survives screen changes.
inline void DontDestroyOnLoad(GameObject* object) {
    World::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
