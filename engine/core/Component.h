#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// A behaviour attached to a game object. The engine calls its steps in the order of the frame
// loop (see World): Awake when created, OnEnable each time it becomes active, Start once before
// its first Update, Update every frame, OnDisable, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
    [[nodiscard]] Transform& transform() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;

    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren() const;

    // Runs the routine at once up to its first wait; the engine resumes it from then on. The
    // routine ends when this component is destroyed or its object is deactivated.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool removed_ = false;        // OnDestroy ran; waiting to be freed
    bool adopted_ = false;        // in the World's lists (not a dormant layout component)
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren() const {
    return gameObject_->GetComponentInChildren<T>();
}

}  // namespace engine
