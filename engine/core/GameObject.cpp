#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Create(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::Create(std::string name, GameObject* parent,
                               std::unique_ptr<Transform> transform) {
    Scene& scene = parent != nullptr ? *parent->scene_ : World::Current().activeScene();
    return CreateIn(scene, std::move(name), parent, std::move(transform));
}

GameObject* GameObject::CreateIn(Scene& scene, std::string name, GameObject* parent,
                                 std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> object(
        new GameObject(std::move(name), scene, std::move(transform)));
    GameObject* raw = object.get();
    if (parent != nullptr) {
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        scene.roots_.push_back(std::move(object));
    }
    return raw;
}

GameObject::GameObject(std::string name, Scene& scene, std::unique_ptr<Transform> transform)
    : name_(std::move(name)), scene_(&scene) {
    // The transform has no steps of its own; it never joins the frame's component lists.
    transform_ = transform.get();
    transform_->gameObject_ = this;
    transform_->awoken_ = true;
    transform_->started_ = true;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    children_.clear();
    components_.clear();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    World::Current().OnComponentAttached(raw, true);
    return raw;
}

void GameObject::AttachDormant(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    components_.push_back(std::move(component));
}

void GameObject::DiscardChild(GameObject* child) {
    std::erase_if(children_,
                  [child](const std::unique_ptr<GameObject>& p) { return p.get() == child; });
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    PropagateActive(parent_ != nullptr ? parent_->activeInHierarchy_ : true);
}

void GameObject::PropagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // The transform has no steps; a component not yet adopted by the World (a layout being
        // built) is created later, with the object's final state.
        if (c == transform_ || !c->adopted_) {
            continue;
        }
        if (now) {
            World::Current().Wake(c);
        } else {
            World::Current().Sleep(c);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->PropagateActive(activeInHierarchy_);
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) {
        return;
    }
    auto& from = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](const std::unique_ptr<GameObject>& p) {
        return p.get() == this;
    });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    Scene& target = parent != nullptr ? *parent->scene_ : *scene_;
    struct Rehome {
        static void Run(GameObject& o, Scene& scene) {
            o.scene_ = &scene;
            for (auto& child : o.children_) {
                Run(*child, scene);
            }
        }
    };
    Rehome::Run(*this, target);
    (parent != nullptr ? parent->children_ : target.roots_).push_back(std::move(self));
    PropagateActive(parent != nullptr ? parent->activeInHierarchy_ : true);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
        path.insert(0, 1, '/').insert(0, p->name_);
    }
    return path;
}

}  // namespace engine
