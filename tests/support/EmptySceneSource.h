#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine::testing {

// Every screen name builds an empty screen: for tests that make their objects themselves and
// may still change screens.
class EmptySceneSource final : public SceneSource {
public:
    bool Build(const std::string& /*name*/, Scene& /*scene*/,
               std::vector<Component*>& /*dormant*/) override {
        return true;
    }
};

}  // namespace engine::testing
