#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// One screen's object tree (or the persistent scene of objects that survive screen changes).
class Scene {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // An object by its path of names from a root, joined by '/'.
    [[nodiscard]] GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class World;

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Builds screens from their layout data. Preparing reads and checks a screen's data without
// touching the current screen, so that a screen that cannot load leaves the game where it is.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Reads the named screen; false (with the error logged) when it cannot be built.
    virtual bool Prepare(const std::string& name) = 0;
    // Builds the prepared screen's objects into `scene`; their components are attached but not
    // yet created. Returns them in tree order, for the engine to create after its hooks ran.
    virtual void Build(Scene& scene, std::vector<class Component*>& dormant) = 0;
};

}  // namespace engine
