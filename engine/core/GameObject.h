#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Scene;
class Transform;

// A node of a screen's object tree. It owns its components and its children; its first
// component is always its Transform (or a RectTransform on UI objects).
class GameObject final : public Object {
public:
    // Creates an object under `parent` (or as a root of the active screen when parent is null)
    // with a plain Transform. Use the overload with a transform for UI objects.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    static GameObject* Create(std::string name, GameObject* parent,
                              std::unique_ptr<Transform> transform);
    // Creates an object in a given scene (a screen being built, not yet the active one).
    static GameObject* CreateIn(Scene& scene, std::string name, GameObject* parent,
                                std::unique_ptr<Transform> transform);
    // Layout building: attaches a component that the engine creates later (World::Adopt).
    void AttachDormant(std::unique_ptr<Component> component);
    // Frees a child that was never part of a running screen (a failed template copy).
    void DiscardChild(GameObject* child);

    ~GameObject() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] Transform& transform() const { return *transform_; }

    // Attaches a component; Awake and OnEnable run at once when the object is active.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        AddComponent(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // This object and then its ancestors.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // This object and then its descendants, depth first.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren() const {
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) {
                out.push_back(found);
            }
        }
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
        return components_;
    }

    void SetActive(bool active);
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }

    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const {
        return children_;
    }
    [[nodiscard]] GameObject* FindChild(std::string_view name) const;
    // Moves this object under `parent` (null: a root of its scene). Local values are kept.
    void SetParent(GameObject* parent);
    [[nodiscard]] Scene& scene() const { return *scene_; }
    // Path from the scene root, names joined by '/'.
    [[nodiscard]] std::string Path() const;

    // Marked by World::Destroy; removed at the end of the frame.
    [[nodiscard]] bool destroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend class World;

    GameObject(std::string name, Scene& scene, std::unique_ptr<Transform> transform);
    void PropagateActive(bool parentActive);

    std::string name_;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
};

}  // namespace engine
