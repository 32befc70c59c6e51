#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class BindContext;
class Component;
class GameObject;

// A registered component type: its name, how to make one, and how to set its fields from
// layout data (through its field table).
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::unique_ptr<Component> (*create)() = nullptr;
    // Reads the component's fields from its JSON object, skipping the layout's own keys.
    bool (*bind)(Component& component, const nlohmann::json& value, BindContext& context) = nullptr;
    // The object that a reference field (an object or a component) points at now: null when it
    // is empty; `known` false when the type has no such reference field. For scripted play.
    GameObject* (*fieldObject)(Component& component, std::string_view fieldName,
                               bool& known) = nullptr;
};

}  // namespace engine
