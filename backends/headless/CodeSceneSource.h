#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

// Screens built by code instead of layout data (tests). A builder creates objects with
// GameObject::CreateIn(scene, ...) and attaches components with AttachDormant, listing them in
// `dormant` in tree order, exactly as the layout loader does.
class CodeSceneSource final : public SceneSource {
public:
    using Builder = std::function<void(Scene& scene, std::vector<Component*>& dormant)>;

    void Add(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
    bool Build(const std::string& name, Scene& scene, std::vector<Component*>& dormant) override;

private:
    std::map<std::string, Builder> builders_;
};

}  // namespace engine
