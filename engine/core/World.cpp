#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/core/Backend.h"
#include "engine/core/Component.h"
#include "engine/core/FrameProfiler.h"
#include "engine/core/GameObject.h"
#include "engine/core/StartupHooks.h"

namespace engine {
namespace {
World* g_current = nullptr;
}  // namespace

World::World(Backend& backend, SceneSource& scenes) : backend_(backend), scenes_(scenes) {
    assert(g_current == nullptr && "only one World runs at a time");
    g_current = this;
    activeScene_ = std::make_unique<Scene>("");
}

World::~World() {
    // Screens close as on a screen change: every component gets OnDisable and OnDestroy.
    if (activeScene_) {
        for (auto& root : activeScene_->roots_) {
            TearDown(*root);
        }
    }
    for (auto& root : persistentScene_.roots_) {
        TearDown(*root);
    }
    routines_.StopAll();
    components_.clear();
    pendingStart_.clear();
    activeScene_.reset();
    persistentScene_.roots_.clear();
    g_current = nullptr;
}

World& World::Current() {
    assert(g_current != nullptr && "no World is running");
    return *g_current;
}

bool World::HasCurrent() {
    return g_current != nullptr;
}

bool World::Start(const std::string& firstScene) {
    StartupHooks::Run(StartupStage::SubsystemRegistration);
    return ChangeScene(firstScene, true);
}

void World::RunFrame() {
    FrameProfiler::BeginFrame();
    // 1. Input and the frame's duration.
    input_.ClearFrameEvents();
    const double duration = backend_.BeginFrame(input_);
    MarkStrayPresses();
    ++frameCount_;
    deltaTime_ = static_cast<float>(duration);
    time_ += duration;

    // 2. Reports for the main thread.
    mainThread_.Deliver(time_);

    // 3. Start: on a screen's first frame, the end of building it.
    if (startsFinishBuild_) {
        startsFinishBuild_ = false;
        const FrameProfiler::Scope building(FramePhase::ScreenBuild);
        RunStarts();
    } else {
        RunStarts();
    }

    // 4. Pointer events.
    if (pointerDispatcher_ != nullptr) {
        pointerDispatcher_->Dispatch(input_);
    }

    // 5. Update.
    RunUpdates();

    // 6. Routines.
    routines_.ResumeReady(time_, frameCount_);

    // 7. Draw.
    backend_.Draw(*this);

    // 8. Removal, then the screen change.
    FlushDestroyed();
    if (pendingScene_) {
        const std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        ChangeScene(name, false);
    }
    OnFrameEnd.Raise(time_);
    FrameProfiler::EndFrame(activeScene_->name());
}

void World::MarkStrayPresses() {
    bool strayInFrame = false;
    for (std::size_t i = 0; i < input_.pointerEventCount; ++i) {
        PointerEvent& event = input_.pointerEvents[i];
        if (event.kind != PointerEvent::Kind::Press) {
            strayPressHeld_ = false;
            continue;
        }
        // The first press of a double click on one screen and its second on the next is the
        // player's one action (a double click on a button that changes the screen), not a
        // press on whatever the new screen shows there.
        event.fromOtherScreen = event.clicks > 1 && lastPressScreen_ != screenLoads_;
        lastPressScreen_ = screenLoads_;
        strayPressHeld_ = event.fromOtherScreen;
        strayInFrame = strayInFrame || event.fromOtherScreen;
    }
    if ((strayPressHeld_ || strayInFrame) && input_.touchCount > 0) {
        --input_.touchCount;
    }
}

void World::LoadScene(const std::string& name) {
    pendingScene_ = name;
}

void World::RunStarts() {
    // Components created by a Start are appended and started in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->removed_ || c->started_ || !c->awoken_ || !c->enabled_ ||
            !c->gameObject_->activeInHierarchy()) {
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    std::erase_if(pendingStart_, [](const Component* c) { return c->started_ || c->removed_; });
}

void World::RunUpdates() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->enabled_ && !c->removed_ && c->gameObject_->activeInHierarchy()) {
            c->Update();
        }
    }
}

void World::OnComponentAttached(Component* component, bool wake) {
    component->adopted_ = true;
    components_.push_back(component);
    pendingStart_.push_back(component);
    if (wake) {
        Wake(component);
    }
}

void World::Wake(Component* c) {
    if (c->removed_ || !c->gameObject_->activeInHierarchy()) {
        return;
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled_ && !c->enabledCalled_ && !c->removed_ && c->gameObject_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void World::Sleep(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    routines_.StopOwnedBy(c);
}

void World::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyPending_) {
        return;
    }
    struct Mark {
        static void Run(GameObject& o) {
            o.destroyPending_ = true;
            for (auto& child : o.children_) {
                Run(*child);
            }
        }
    };
    Mark::Run(*object);
    destroyQueue_.emplace_back(object);
}

void World::TearDown(GameObject& object) {
    object.destroyPending_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->removed_) {
            continue;
        }
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        routines_.StopOwnedBy(c);
        if (c->awoken_) {
            c->OnDestroy();
        }
        c->removed_ = true;
        deadComponents_ = true;
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        TearDown(*object.children_[i]);
    }
}

void World::RemoveDeadComponents() {
    if (!deadComponents_) {
        return;
    }
    std::erase_if(components_, [](const Component* c) { return c->removed_; });
    std::erase_if(pendingStart_, [](const Component* c) { return c->removed_; });
    deadComponents_ = false;
}

void World::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        destroying_.swap(destroyQueue_);
        for (const Ref<GameObject>& ref : destroying_) {
            if (GameObject* o = ref.get()) {
                TearDown(*o);
            }
        }
        RemoveDeadComponents();
        for (const Ref<GameObject>& ref : destroying_) {
            GameObject* o = ref.get();
            if (o == nullptr) {
                continue;  // freed with an ancestor
            }
            auto& siblings = o->parent_ != nullptr ? o->parent_->children_ : o->scene_->roots_;
            auto it =
                std::find_if(siblings.begin(), siblings.end(),
                             [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
            if (it != siblings.end()) {
                siblings.erase(it);
            }
        }
        destroying_.clear();
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    while (object->parent_ != nullptr) {
        object = object->parent_;
    }
    if (object->scene_ == &persistentScene_) {
        return;
    }
    auto& roots = object->scene_->roots_;
    auto it =
        std::find_if(roots.begin(), roots.end(),
                     [object](const std::unique_ptr<GameObject>& p) { return p.get() == object; });
    if (it == roots.end()) {
        return;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    struct Rehome {
        static void Run(GameObject& o, Scene& scene) {
            o.scene_ = &scene;
            for (auto& child : o.children_) {
                Run(*child, scene);
            }
        }
    };
    Rehome::Run(*owned, persistentScene_);
    persistentScene_.roots_.push_back(std::move(owned));
}

void World::Adopt(const std::vector<Component*>& dormant) {
    for (Component* c : dormant) {
        OnComponentAttached(c, false);
    }
    for (Component* c : dormant) {
        Wake(c);
    }
}

bool World::ChangeScene(const std::string& name, bool firstScene) {
    const FrameProfiler::Scope building(FramePhase::ScreenBuild);
    startsFinishBuild_ = true;
    auto staged = std::make_unique<Scene>(name);
    std::vector<Component*> dormant;
    if (!scenes_.Build(name, *staged, dormant)) {
        Log::Error("Screen \"" + name + "\" could not be loaded");
        return false;
    }
    if (activeScene_) {
        for (std::size_t i = 0; i < activeScene_->roots_.size(); ++i) {
            TearDown(*activeScene_->roots_[i]);
        }
        RemoveDeadComponents();
        activeScene_.reset();
        // Objects that a closing component destroyed elsewhere go now too.
        FlushDestroyed();
        OnSceneUnloaded.Raise();
    }
    activeScene_ = std::move(staged);
    ++screenLoads_;
    if (firstScene) {
        StartupHooks::Run(StartupStage::AfterFirstSceneBuilt);
    }
    Adopt(dormant);
    OnSceneLoaded.Raise(name);
    return true;
}

}  // namespace engine
