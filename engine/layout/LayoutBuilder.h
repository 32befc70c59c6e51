#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;
class TemplateLibrary;
struct TypeInfo;

// Builds object trees from layout data in two passes: first every object and component, then
// every field, so that references may point anywhere in the tree. Components are attached
// dormant; the caller hands them to World::Adopt.
class LayoutBuilder {
public:
    // `enclosing` names the templates whose copies this build is inside, the one being built
    // last: a template copy placed inside a copy of itself would never end.
    LayoutBuilder(TemplateLibrary& templates, std::string file,
                  std::vector<std::string> enclosing = {})
        : templates_(templates), file_(std::move(file)), enclosing_(std::move(enclosing)) {}

    // A screen: `objects` is the list of root objects. References are paths from a root.
    bool BuildScreen(const nlohmann::json& objects, Scene& scene, std::vector<Component*>& dormant);
    // A template copy under `parent` (a root of `scene` when null). References are paths from
    // the template's root ("" is the root itself).
    GameObject* BuildTemplate(const nlohmann::json& root, Scene& scene, GameObject* parent,
                              std::vector<Component*>& dormant);

    [[nodiscard]] const std::string& error() const { return error_; }

private:
    struct Pending {
        Component* component;
        const TypeInfo* type;
        const nlohmann::json* node;
        std::string objectPath;
    };

    GameObject* CreateNode(const nlohmann::json& node, Scene& scene, GameObject* parent,
                           const std::string& parentPath, std::vector<Component*>& dormant);
    template <class Find>
    bool BindAll(Find&& find);
    bool Fail(const std::string& objectPath, const std::string& what);

    // Far beyond any real screen; the limit keeps bad data from running out of stack.
    static constexpr int kMaxDepth = 100;

    TemplateLibrary& templates_;
    std::string file_;
    std::vector<std::string> enclosing_;
    std::vector<Pending> pending_;
    std::string error_;
    int depth_ = 0;  // of the object being built, below its root
};

}  // namespace engine
