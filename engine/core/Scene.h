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
    friend class LayoutBuilder;
    friend class World;

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Builds screens from their layout data. A screen is built apart from the current one, so that
// a screen that cannot be built leaves the game where it is.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Builds the named screen's objects into `scene`; their components are attached but not yet
    // created, and are returned in tree order for the engine to create after its hooks ran.
    // False (with the error logged) when the screen cannot be built.
    virtual bool Build(const std::string& name, Scene& scene,
                       std::vector<class Component*>& dormant) = 0;
};

}  // namespace engine
