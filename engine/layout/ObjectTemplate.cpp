#include "engine/layout/ObjectTemplate.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/TemplateData.h"

namespace engine {

const std::string& ObjectTemplate::name() const {
    static const std::string kEmpty;
    return data_ != nullptr ? data_->name : kEmpty;
}

const std::string& ObjectTemplate::file() const {
    static const std::string kEmpty;
    return data_ != nullptr ? data_->file : kEmpty;
}

const nlohmann::json& ObjectTemplate::root() const {
    static const nlohmann::json kNull;
    return data_ != nullptr ? data_->root : kNull;
}

GameObject* ObjectTemplate::Instantiate(GameObject* parent) const {
    if (data_ == nullptr) {
        Log::Error("An empty object template cannot be copied");
        return nullptr;
    }
    World& world = World::Current();
    Scene& scene = parent != nullptr ? parent->scene() : world.activeScene();
    std::vector<Component*> dormant;
    LayoutBuilder builder(*data_->library, data_->file, {data_->name});
    GameObject* object = builder.BuildTemplate(data_->root, scene, parent, dormant);
    if (object == nullptr) {
        Log::Error(builder.error());
        return nullptr;
    }
    world.Adopt(dormant);
    return object;
}

bool JsonField<ObjectTemplate>::Read(const nlohmann::json& j, ObjectTemplate& out,
                                     BindContext& ctx) {
    if (j.is_null()) {
        out = ObjectTemplate();
        return true;
    }
    if (!j.is_string()) {
        return ctx.Fail("expected a template name, found " + JsonTypeName(j));
    }
    if (!ctx.findTemplate) {
        return ctx.Fail("templates are not allowed here");
    }
    const Result<const ObjectTemplate*> found = ctx.findTemplate(j.get<std::string>());
    if (!found) {
        return ctx.Fail("template \"" + j.get<std::string>() + "\": " + found.error());
    }
    out = **found;
    return true;
}

}  // namespace engine
