#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/World.h"

namespace engine {

// Drives the running World through its headless backend the way a player would: frames at a
// fixed step, touches, taps, the back key; and finds what is on screen.
class HeadlessDriver {
public:
    explicit HeadlessDriver(HeadlessBackend& backend) : backend_(backend) {}

    void RunFrames(int count);
    // Runs frames until at least `seconds` more of game time have passed.
    void RunSeconds(double seconds);
    // Runs frames until `done` holds or `maxSeconds` of game time have passed; true if it held.
    template <class Predicate>
    bool RunUntil(Predicate done, double maxSeconds = 30.0) {
        const double end = World::Current().time() + maxSeconds;
        while (!done()) {
            if (World::Current().time() >= end || World::Current().quitRequested()) {
                return false;
            }
            RunFrames(1);
        }
        return true;
    }

    // Fingers held on the screen from the next frame on.
    void SetTouchCount(int count) { backend_.nextInput().touchCount = count; }
    // A press in the next frame and a release in the one after, as one finger (screen pixels,
    // origin bottom-left). Runs both frames.
    void Tap(Vector2 screenPoint);
    void Press(Vector2 screenPoint);
    void Release();
    void PressBack();

    [[nodiscard]] GameObject* Find(std::string_view path) const;
    // The I-th component of the registered type `typeName` on the current screen and the
    // persistent objects, in tree order.
    [[nodiscard]] Component* FindComponent(std::string_view typeName, int index = 0) const;
    template <class T>
    [[nodiscard]] T* FindComponent(int index = 0) const {
        std::vector<T*> found;
        Collect(found);
        return index < static_cast<int>(found.size()) ? found[static_cast<std::size_t>(index)]
                                                      : nullptr;
    }
    // The centre of an object's rect on the screen.
    [[nodiscard]] static Vector2 ScreenCenterOf(const GameObject& object);

private:
    template <class T>
    void Collect(std::vector<T*>& out) const {
        World& world = World::Current();
        for (Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
            for (const auto& root : scene->roots()) {
                CollectFrom(*root, out);
            }
        }
    }
    template <class T>
    static void CollectFrom(const GameObject& object, std::vector<T*>& out) {
        object.GetComponents(out);
        for (const auto& child : object.children()) {
            CollectFrom(*child, out);
        }
    }

    HeadlessBackend& backend_;
    Vector2 pointer_;
};

}  // namespace engine
