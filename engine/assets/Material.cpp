#include "engine/assets/Material.h"

#include <algorithm>

namespace engine {

void Material::SetFloat(std::string_view parameter, float value) {
    for (auto& [name, v] : floats_) {
        if (name == parameter) {
            v = value;
            return;
        }
    }
    floats_.emplace_back(std::string(parameter), value);
}

float Material::GetFloat(std::string_view parameter, float fallback) const {
    for (const auto& [name, v] : floats_) {
        if (name == parameter) {
            return v;
        }
    }
    return fallback;
}

bool Material::HasFloat(std::string_view parameter) const {
    return std::any_of(floats_.begin(), floats_.end(),
                       [&](const auto& entry) { return entry.first == parameter; });
}

}  // namespace engine
