#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/CodeSceneSource.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine::testing {

// Every step a Recorder sees, as "tag.Step".
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& tag, const char* step) { lines.push_back(tag + "." + step); }
    void Clear() { lines.clear(); }
};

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

// A World on the headless backend with screens built by code.
class WorldFixture : public ::testing::Test {
protected:
    // The world goes before the members of derived fixtures that its components use.
    void TearDown() override { world_.reset(); }

    void StartWorld(const std::string& firstScene) {
        world_ = std::make_unique<World>(backend_, scenes_);
        ASSERT_TRUE(world_->Start(firstScene));
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            world_->RunFrame();
        }
    }
    // An object in a screen being built, with a dormant Recorder.
    static Recorder* AddRecorded(Scene& scene, std::vector<Component*>& dormant, Journal& journal,
                                 const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = GameObject::CreateIn(scene, name, parent, std::make_unique<Transform>());
        auto recorder = std::make_unique<Recorder>(journal, name);
        Recorder* raw = recorder.get();
        o->AttachDormant(std::move(recorder));
        dormant.push_back(raw);
        return raw;
    }

    HeadlessBackend backend_;
    CodeSceneSource scenes_;
    std::unique_ptr<World> world_;
};

}  // namespace engine::testing
