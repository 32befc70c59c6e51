#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/UiWorldFixture.h"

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

// The UI world with the event system installed, and taps made of pointer input.
class UiTestWorld : public UiWorldFixture {
protected:
    UiTestWorld() { world().SetPointerDispatcher(&events); }

public:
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
        backend_.nextInput().touchCount = 1;
        backend_.nextInput().pointerPosition = at;
        backend_.nextInput().AddPointerEvent({PointerEvent::Kind::Press, at});
        world().RunFrame();
    }
    void MoveTo(Vector2 at) {
        backend_.nextInput().pointerPosition = at;
        world().RunFrame();
    }
    void Release(Vector2 at) {
        backend_.nextInput().touchCount = 0;
        backend_.nextInput().pointerPosition = at;
        backend_.nextInput().AddPointerEvent({PointerEvent::Kind::Release, at});
        world().RunFrame();
    }
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }

    EventSystem events;
};

}  // namespace engine::testing
