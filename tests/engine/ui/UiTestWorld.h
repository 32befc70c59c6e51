#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

// Readable values in test failures.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "Rect(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

}  // namespace engine

namespace engine::testing {

class EmptySceneSource final : public SceneSource {
public:
    bool Build(const std::string& /*name*/, Scene& /*scene*/,
               std::vector<Component*>& /*dormant*/) override {
        return true;
    }
};

// A running headless world with the event system installed and a 1080 x 1920 screen.
class UiTestWorld : public ::testing::Test {
protected:
    UiTestWorld() {
        Screen::SetSize(1080, 1920);
        world.Start("Test");
        world.SetPointerDispatcher(&events);
    }
    ~UiTestWorld() override {
        Screen::SetSize(1080, 1920);
        TextMeasurer::SetCurrent(nullptr);
    }

public:
    static GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* o = GameObject::Create(name, nullptr, std::make_unique<RectTransform>());
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // A rect with its anchors together at the parent's lower-left corner, so that
    // `lowerLeft` is its lower-left corner in the parent's rect.
    static GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 lowerLeft,
                                Vector2 size) {
        auto rt = std::make_unique<RectTransform>();
        rt->anchorMin = {0.0f, 0.0f};
        rt->anchorMax = {0.0f, 0.0f};
        rt->pivot = {0.0f, 0.0f};
        rt->anchoredPosition = lowerLeft;
        rt->sizeDelta = size;
        return GameObject::Create(name, parent, std::move(rt));
    }
    template <class T>
    static T& ComponentOf(const GameObject* o) {
        T* c = o->GetComponent<T>();
        if (c == nullptr) {
            throw std::logic_error("no such component on " + o->name());
        }
        return *c;
    }
    static RectTransform& RectOf(GameObject* o) {
        return dynamic_cast<RectTransform&>(o->transform());
    }

protected:
    void Press(Vector2 at) {
        backend.nextInput().touchCount = 1;
        backend.nextInput().pointerPosition = at;
        backend.nextInput().AddPointerEvent({PointerEvent::Kind::Press, at});
        world.RunFrame();
    }
    void MoveTo(Vector2 at) {
        backend.nextInput().pointerPosition = at;
        world.RunFrame();
    }
    void Release(Vector2 at) {
        backend.nextInput().touchCount = 0;
        backend.nextInput().pointerPosition = at;
        backend.nextInput().AddPointerEvent({PointerEvent::Kind::Release, at});
        world.RunFrame();
    }
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }

    HeadlessBackend backend;
    EmptySceneSource scenes;
    EventSystem events;
    World world{backend, scenes};
};

}  // namespace engine::testing
