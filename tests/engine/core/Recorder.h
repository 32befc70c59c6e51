#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Journal.h"

namespace engine::testing {

// Writes each lifecycle step it receives to a journal, and runs optional actions in Start and
// Update.
class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    std::function<void()> onStart;
    std::function<void()> onUpdate;

protected:
    void Awake() override { journal_.Add(tag_, "Awake"); }
    void OnEnable() override { journal_.Add(tag_, "OnEnable"); }
    void Start() override {
        journal_.Add(tag_, "Start");
        if (onStart) {
            onStart();
        }
    }
    void Update() override {
        journal_.Add(tag_, "Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void OnDisable() override { journal_.Add(tag_, "OnDisable"); }
    void OnDestroy() override { journal_.Add(tag_, "OnDestroy"); }

private:
    Journal& journal_;
    std::string tag_;
};

// An object in a screen being built, with a dormant Recorder.
inline Recorder* AddRecorded(Scene& scene, std::vector<Component*>& dormant, Journal& journal,
                             const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = GameObject::CreateIn(scene, name, parent, std::make_unique<Transform>());
    auto recorder = std::make_unique<Recorder>(journal, name);
    Recorder* raw = recorder.get();
    o->AttachDormant(std::move(recorder));
    dormant.push_back(raw);
    return raw;
}

}  // namespace engine::testing
