#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/InputState.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

class Backend;
class Component;
class GameObject;

// Delivers the frame's pointer events to the UI (frame step 4); the UI layer provides it.
class PointerDispatcher {
public:
    virtual ~PointerDispatcher() = default;
    virtual void Dispatch(const InputState& input) = 0;
};

// The running game: its screens, components, routines and clock, and the one frame loop.
//
// One frame, in this order:
//   1. the backend polls input (touch count, back key, pointer events) and gives the duration;
//   2. reports queued for the main thread are delivered;
//   3. Start for every enabled component on an active object that has not started (components
//      created by a Start start in the same step);
//   4. pointer events are dispatched to the UI;
//   5. Update for every started, enabled component on an active object, in creation order;
//      a component created in this step starts next frame;
//   6. routines whose wait is over are resumed;
//   7. the frame is drawn;
//   8. destroyed objects are removed, then a requested screen change happens; then OnFrameEnd
//      (the prefs store tries again to write what it kept in memory).
class World {
public:
    World(Backend& backend, SceneSource& scenes);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] static World& Current();
    [[nodiscard]] static bool HasCurrent();

    // Runs the earliest start-up hooks, then builds the first screen (with the hooks that
    // run between its objects and its components). False when that screen cannot be built.
    bool Start(const std::string& firstScene);
    void RunFrame();

    // Screens.
    void LoadScene(const std::string& name);  // takes effect at the end of the frame
    [[nodiscard]] Scene& activeScene() { return *activeScene_; }
    [[nodiscard]] Scene& persistentScene() { return persistentScene_; }
    [[nodiscard]] const std::optional<std::string>& pendingScene() const { return pendingScene_; }
    Event<const std::string&> OnSceneLoaded;
    Event<> OnSceneUnloaded;
    // Raised last in every frame, with the game time.
    Event<double> OnFrameEnd;

    // Objects.
    void Destroy(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);

    // Time.
    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] float deltaTime() const { return deltaTime_; }
    [[nodiscard]] std::uint64_t frameCount() const { return frameCount_; }

    [[nodiscard]] const InputState& input() const { return input_; }
    // Screens built so far (the first screen is 1).
    [[nodiscard]] std::uint64_t screenLoads() const { return screenLoads_; }
    [[nodiscard]] MainThreadQueue& mainThread() { return mainThread_; }
    [[nodiscard]] RoutineScheduler& routines() { return routines_; }
    void SetPointerDispatcher(PointerDispatcher* dispatcher) { pointerDispatcher_ = dispatcher; }

    void Quit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    // Component bookkeeping, used by GameObject.
    void OnComponentAttached(Component* component, bool wake);
    // Takes dormant components of a built layout into the frame and creates them (Awake, then
    // OnEnable), in the order given.
    void Adopt(const std::vector<Component*>& dormant);
    void Wake(Component* component);
    void Sleep(Component* component);  // OnDisable, routines stopped when the object deactivates

    // Every live component in creation order (for lookups by the test driver and tools).
    [[nodiscard]] const std::vector<Component*>& components() const { return components_; }

private:
    // Marks the presses of the frame's input that continue a multiple click begun on another
    // screen, and leaves the finger of such a press out of the touch count.
    void MarkStrayPresses();
    void RunStarts();
    void RunUpdates();
    void FlushDestroyed();
    void TearDown(GameObject& object);
    void Free(std::unique_ptr<GameObject>& owner);
    void RemoveDeadComponents();
    bool ChangeScene(const std::string& name, bool firstScene);

    Backend& backend_;
    SceneSource& scenes_;
    PointerDispatcher* pointerDispatcher_ = nullptr;
    Scene persistentScene_{"DontDestroyOnLoad"};
    std::unique_ptr<Scene> activeScene_;
    std::optional<std::string> pendingScene_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<GameObject>> destroying_;
    RoutineScheduler routines_;
    MainThreadQueue mainThread_;
    InputState input_;
    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    std::uint64_t frameCount_ = 0;
    std::uint64_t screenLoads_ = 0;
    // The screen of the last press, and whether the pointer is held by a stray press.
    std::uint64_t lastPressScreen_ = 0;
    bool strayPressHeld_ = false;
    bool quitRequested_ = false;
    bool deadComponents_ = false;
    // The next Start step belongs to building the screen (for the frame timing).
    bool startsFinishBuild_ = false;
};

}  // namespace engine
