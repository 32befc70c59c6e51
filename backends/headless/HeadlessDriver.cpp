#include "backends/headless/HeadlessDriver.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HeadlessDriver::RunFrames(int count) {
    for (int i = 0; i < count && !World::Current().quitRequested(); ++i) {
        World::Current().RunFrame();
    }
}

void HeadlessDriver::RunSeconds(double seconds) {
    const double end = World::Current().time() + seconds - 1e-9;
    while (World::Current().time() < end && !World::Current().quitRequested()) {
        World::Current().RunFrame();
    }
}

void HeadlessDriver::Press(Vector2 screenPoint) {
    InputState& next = backend_.nextInput();
    pointer_ = screenPoint;
    next.pointerPosition = screenPoint;
    next.touchCount = 1;
    next.AddPointerEvent(PointerEvent{PointerEvent::Kind::Press, screenPoint});
}

void HeadlessDriver::Release() {
    InputState& next = backend_.nextInput();
    next.touchCount = 0;
    next.AddPointerEvent(PointerEvent{PointerEvent::Kind::Release, pointer_});
}

void HeadlessDriver::Tap(Vector2 screenPoint) {
    Press(screenPoint);
    RunFrames(1);
    Release();
    RunFrames(1);
}

void HeadlessDriver::PressBack() {
    backend_.nextInput().backKeyDown = true;
    RunFrames(1);
}

GameObject* HeadlessDriver::Find(std::string_view path) const {
    World& world = World::Current();
    if (GameObject* o = world.activeScene().Find(path)) {
        return o;
    }
    return world.persistentScene().Find(path);
}

Component* HeadlessDriver::FindComponent(std::string_view typeName, int index) const {
    std::vector<Component*> all;
    Collect(all);
    int seen = 0;
    for (Component* c : all) {
        if (TypeRegistry::NameOf(*c) == typeName && seen++ == index) {
            return c;
        }
    }
    return nullptr;
}

Vector2 HeadlessDriver::ScreenCenterOf(const GameObject& object) {
    if (const auto* rect = dynamic_cast<const RectTransform*>(&object.transform())) {
        const Rect r = rect->rect();
        const Vector3 c =
            rect->TransformPoint(Vector3{r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
        return {c.x, c.y};
    }
    const Vector3 p = object.transform().position();
    return {p.x, p.y};
}

}  // namespace engine
