#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

GameObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() != head) {
            continue;
        }
        GameObject* node = root.get();
        std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        while (node != nullptr && !rest.empty()) {
            const std::size_t next = rest.find('/');
            node = node->FindChild(rest.substr(0, next));
            rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
        }
        if (node != nullptr) {
            return node;
        }
    }
    return nullptr;
}

}  // namespace engine
