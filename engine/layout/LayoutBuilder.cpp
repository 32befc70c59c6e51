#include "engine/layout/LayoutBuilder.h"

#include <algorithm>
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/layout/RectLayout.h"
#include "engine/layout/TemplateLibrary.h"
#include "engine/reflect/BindContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 7> kObjectKeys = {
    "name", "active", "rect", "transform", "components", "children", "template"};

GameObject* FindBelow(GameObject* root, std::string_view path) {
    GameObject* node = root;
    while (node != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        node = node->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node;
}

}  // namespace

bool LayoutBuilder::Fail(const std::string& objectPath, const std::string& what) {
    if (error_.empty()) {
        error_ =
            file_ + (objectPath.empty() ? "" : ": object \"" + objectPath + "\"") + ": " + what;
    }
    return false;
}

GameObject* LayoutBuilder::CreateNode(const nlohmann::json& node, Scene& scene, GameObject* parent,
                                      const std::string& parentPath,
                                      std::vector<Component*>& dormant) {
    if (!node.is_object()) {
        Fail(parentPath, "an object entry must be a JSON object");
        return nullptr;
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end()) {
            Fail(parentPath, "unknown object key \"" + it.key() + "\"");
            return nullptr;
        }
    }
    auto name = node.find("name");
    if (name == node.end() || !name->is_string() || name->get<std::string>().empty() ||
        name->get<std::string>().find('/') != std::string::npos) {
        Fail(parentPath, "every object needs a \"name\" without '/'");
        return nullptr;
    }
    const std::string path =
        parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();

    // A copy of a template placed in the layout: built and bound on its own terms (its
    // references are relative to its root), then named and shown as this entry says.
    if (auto tmpl = node.find("template"); tmpl != node.end()) {
        for (const char* key : {"rect", "transform", "components", "children"}) {
            if (node.contains(key)) {
                Fail(path,
                     std::string("a template copy takes only \"name\" and \"active\", not \"") +
                         key + "\"");
                return nullptr;
            }
        }
        const Result<const ObjectTemplate*> named =
            tmpl->is_string() ? templates_.Find(tmpl->get<std::string>()) : Error("not a name");
        if (!named) {
            Fail(path, "template " + tmpl->dump() + ": " + named.error());
            return nullptr;
        }
        const ObjectTemplate* found = *named;
        std::vector<std::string> enclosing = enclosing_;
        const bool cycle =
            std::find(enclosing.begin(), enclosing.end(), found->name()) != enclosing.end();
        enclosing.push_back(found->name());
        if (cycle) {
            std::string chain;
            for (const std::string& n : enclosing) {
                if (!chain.empty()) {
                    chain += " > ";
                }
                chain += n;
            }
            Fail(path, "template \"" + found->name() +
                           "\" would hold a copy of itself, without end (" + chain + ")");
            return nullptr;
        }
        LayoutBuilder inner(templates_, found->file(), std::move(enclosing));
        GameObject* copy = inner.BuildTemplate(found->root(), scene, parent, dormant);
        if (copy == nullptr) {
            Fail(path, inner.error());
            return nullptr;
        }
        copy->SetName(name->get<std::string>());
        if (auto active = node.find("active"); active != node.end() && active->is_boolean()) {
            copy->SetActive(active->get<bool>());
        }
        return copy;
    }

    BindContext ctx;
    ctx.file = file_;
    ctx.objectPath = path;
    std::unique_ptr<Transform> transform;
    if (auto rect = node.find("rect"); rect != node.end()) {
        transform = MakeRectTransform(*rect, ctx);
    } else {
        transform = MakePlainTransform(
            node.contains("transform") ? node["transform"] : nlohmann::json::object(), ctx);
    }
    if (!transform) {
        Fail(path, ctx.error());
        return nullptr;
    }
    GameObject* object =
        GameObject::CreateIn(scene, name->get<std::string>(), parent, std::move(transform));
    if (auto active = node.find("active"); active != node.end()) {
        if (!active->is_boolean()) {
            Fail(path, "\"active\" must be true or false");
            return nullptr;
        }
        object->SetActive(active->get<bool>());
    }

    if (auto components = node.find("components"); components != node.end()) {
        if (!components->is_array()) {
            Fail(path, "\"components\" must be a list");
            return nullptr;
        }
        for (const nlohmann::json& c : *components) {
            auto type = c.is_object() ? c.find("type") : c.end();
            if (!c.is_object() || type == c.end() || !type->is_string()) {
                Fail(path, "every component needs a \"type\"");
                return nullptr;
            }
            const TypeInfo* info = TypeRegistry::FindComponent(type->get<std::string>());
            if (info == nullptr) {
                Fail(path, "unknown component type \"" + type->get<std::string>() + "\"");
                return nullptr;
            }
            std::unique_ptr<Component> component = info->create();
            if (auto enabled = c.find("enabled"); enabled != c.end()) {
                if (!enabled->is_boolean()) {
                    Fail(path, "component " + info->name + ": \"enabled\" must be true or false");
                    return nullptr;
                }
                component->SetEnabled(enabled->get<bool>());
            }
            Component* raw = component.get();
            object->AttachDormant(std::move(component));
            dormant.push_back(raw);
            pending_.push_back(Pending{raw, info, &c, path});
        }
    }
    if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            Fail(path, "\"children\" must be a list");
            return nullptr;
        }
        // Each level is a call deeper: bad data nested without end would run out of stack.
        if (!children->empty() && depth_ + 1 >= kMaxDepth) {
            Fail(path,
                 "objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
            return nullptr;
        }
        ++depth_;
        for (const nlohmann::json& child : *children) {
            if (CreateNode(child, scene, object, path, dormant) == nullptr) {
                --depth_;
                return nullptr;
            }
        }
        --depth_;
    }
    return object;
}

template <class Find>
bool LayoutBuilder::BindAll(Find&& find) {
    for (const Pending& p : pending_) {
        BindContext ctx;
        ctx.file = file_;
        ctx.objectPath = p.objectPath;
        ctx.component = p.type->name;
        ctx.findObject = find;
        ctx.findTemplate = [this](std::string_view name) { return templates_.Find(name); };
        if (!p.type->bind(*p.component, *p.node, ctx)) {
            error_ = ctx.error();
            return false;
        }
    }
    pending_.clear();
    return true;
}

bool LayoutBuilder::BuildScreen(const nlohmann::json& objects, Scene& scene,
                                std::vector<Component*>& dormant) {
    if (!objects.is_array()) {
        return Fail("", "\"objects\" must be a list");
    }
    for (const nlohmann::json& node : objects) {
        if (CreateNode(node, scene, nullptr, "", dormant) == nullptr) {
            return false;
        }
    }
    return BindAll([&scene](std::string_view path) { return scene.Find(path); });
}

GameObject* LayoutBuilder::BuildTemplate(const nlohmann::json& root, Scene& scene,
                                         GameObject* parent, std::vector<Component*>& dormant) {
    GameObject* object = CreateNode(root, scene, parent, "", dormant);
    const bool ok = object != nullptr &&
                    BindAll([object](std::string_view path) { return FindBelow(object, path); });
    if (ok) {
        return object;
    }
    // Nothing of a failed copy was ever created: free it without any component steps.
    dormant.clear();
    if (GameObject* built = object != nullptr ? object : nullptr) {
        if (parent != nullptr) {
            parent->DiscardChild(built);
        } else {
            std::erase_if(scene.roots_, [built](const auto& p) { return p.get() == built; });
        }
    }
    return nullptr;
}

}  // namespace engine
