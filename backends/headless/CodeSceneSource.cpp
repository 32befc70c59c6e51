#include "backends/headless/CodeSceneSource.h"

#include "engine/base/Log.h"

namespace engine {

bool CodeSceneSource::Build(const std::string& name, Scene& scene,
                            std::vector<Component*>& dormant) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("There is no screen named \"" + name + "\"");
        return false;
    }
    it->second(scene, dormant);
    return true;
}

}  // namespace engine
