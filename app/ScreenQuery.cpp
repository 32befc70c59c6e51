#include "app/ScreenQuery.h"

#include "app/ServiceOverlay.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace app {

std::string ScreenQuery::SceneName() const {
    return engine::World::Current().activeScene().name();
}

int ScreenQuery::Count(std::string_view type) const {
    int count = 0;
    while (driver_.FindComponent(type, count) != nullptr) {
        ++count;
    }
    return count;
}

engine::Component* ScreenQuery::Find(std::string_view type, int index, std::string& seen) const {
    if (engine::Component* found = driver_.FindComponent(type, index)) {
        return found;
    }
    const int count = Count(type);
    seen = "the screen " + SceneName() + " has " +
           (count == 0 ? std::string("no ") + std::string(type)
                       : std::to_string(count) + " " + std::string(type) + (count == 1 ? "" : "s") +
                             " (indices from 0)");
    return nullptr;
}

ScreenQuery::FieldTarget ScreenQuery::Field(std::string_view type, std::string_view field) const {
    FieldTarget target;
    engine::Component* component = Find(type, 0, target.seen);
    if (component == nullptr) {
        target.status = FieldTarget::Status::NoComponent;
        return target;
    }
    const engine::TypeInfo* info = engine::TypeRegistry::FindComponent(type);
    bool known = false;
    engine::GameObject* object = info != nullptr && info->fieldObject != nullptr
                                     ? info->fieldObject(*component, field, known)
                                     : nullptr;
    if (!known) {
        target.status = FieldTarget::Status::UnknownField;
        target.seen = std::string(type) + " has no reference field " + std::string(field);
        return target;
    }
    if (object == nullptr) {
        target.status = FieldTarget::Status::Empty;
        target.seen = std::string(type) + "." + std::string(field) + " refers to nothing";
        return target;
    }
    target.status = FieldTarget::Status::Found;
    target.object = object;
    return target;
}

bool ScreenQuery::Reachable(const engine::GameObject& object) {
    const engine::Vector2 centre = engine::HeadlessDriver::ScreenCenterOf(object);
    if (ServiceOverlay::Covers(centre)) {
        return false;  // an ad or the share dialog takes the tap
    }
    const engine::EventSystem events;
    const engine::Graphic* top = events.RaycastTopmost(centre);
    const engine::Component* handler =
        top != nullptr ? engine::EventSystem::FindClickHandler(*top) : nullptr;
    return handler != nullptr && &handler->gameObject() == &object;
}

const std::string* ScreenQuery::TextOf(const engine::GameObject& object) {
    const engine::RichText* text = object.GetComponent<engine::RichText>();
    if (text == nullptr) {
        text = object.GetComponentInChildren<engine::RichText>();
    }
    return text != nullptr ? &text->text() : nullptr;
}

}  // namespace app
