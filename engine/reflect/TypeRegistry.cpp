#include "engine/reflect/TypeRegistry.h"

#include <map>
#include <unordered_map>

namespace engine {
namespace {

struct Registry {
    std::map<std::string, TypeInfo, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};

Registry& Types() {
    static Registry registry;
    return registry;
}

}  // namespace

bool TypeRegistry::Add(TypeInfo info) {
    Registry& r = Types();
    r.names[info.type] = info.name;
    const std::string name = info.name;
    r.byName[name] = std::move(info);
    return true;
}

const TypeInfo* TypeRegistry::FindComponent(std::string_view name) {
    const Registry& r = Types();
    auto it = r.byName.find(name);
    return it != r.byName.end() ? &it->second : nullptr;
}

std::string_view TypeRegistry::NameOf(const Component& component) {
    const Registry& r = Types();
    auto it = r.names.find(typeid(component));
    return it != r.names.end() ? std::string_view(it->second) : std::string_view();
}

}  // namespace engine
