#pragma once

#include <string>
#include <string_view>

#include "backends/headless/HeadlessDriver.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace app {

// Looks up what is on the running game's screens by registered component type and field name,
// the way scripts name them, with a description of what was seen when the lookup fails.
class ScreenQuery {
public:
    explicit ScreenQuery(engine::HeadlessDriver& driver) : driver_(driver) {}

    [[nodiscard]] std::string SceneName() const;
    // How many components of the type are on the current screen and the persistent objects.
    [[nodiscard]] int Count(std::string_view type) const;
    // The `index`-th component of the type, or null with `seen` saying what is there.
    [[nodiscard]] engine::Component* Find(std::string_view type, int index,
                                          std::string& seen) const;

    struct FieldTarget {
        enum class Status { Found, NoComponent, UnknownField, Empty };
        Status status = Status::NoComponent;
        engine::GameObject* object = nullptr;
        std::string seen;  // for every status but Found
    };
    // The object that reference field `field` of the first component of the type points at.
    [[nodiscard]] FieldTarget Field(std::string_view type, std::string_view field) const;
    // Whether a tap on the object's centre reaches it: no ad or share panel covers the point,
    // and the topmost raycast target there sends its click to a handler on this object.
    [[nodiscard]] static bool Reachable(const engine::GameObject& object);
    // The object's text: its own rich-text component, else the first one below it; null if none.
    [[nodiscard]] static const std::string* TextOf(const engine::GameObject& object);

    [[nodiscard]] engine::HeadlessDriver& driver() const { return driver_; }

private:
    engine::HeadlessDriver& driver_;
};

}  // namespace app
