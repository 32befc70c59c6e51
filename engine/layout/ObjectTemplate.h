#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

#include "engine/reflect/JsonField.h"

namespace engine {

class GameObject;
struct TemplateData;

// A stored object tree of the layout data (a prefab) that can be copied under a parent.
class ObjectTemplate {
public:
    ObjectTemplate() = default;
    explicit ObjectTemplate(std::shared_ptr<const TemplateData> data) : data_(std::move(data)) {}

    [[nodiscard]] bool empty() const { return data_ == nullptr; }
    [[nodiscard]] const std::string& name() const;
    // The template's file and its root object's layout (for the layout builder).
    [[nodiscard]] const std::string& file() const;
    [[nodiscard]] const nlohmann::json& root() const;

    // Copies the template under `parent` (a root of the active screen when null). The copy's
    // components are created at once, in tree order; references inside the template point into
    // the copy. Null (with the error logged) for an empty template.
    GameObject* Instantiate(GameObject* parent) const;

private:
    std::shared_ptr<const TemplateData> data_;
};

// A template field of the layout data: the template's name, resolved through the binding
// context's template library, or null for none.
template <>
struct JsonField<ObjectTemplate> {
    static bool Read(const nlohmann::json& j, ObjectTemplate& out, BindContext& ctx);
};

}  // namespace engine
