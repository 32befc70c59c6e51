#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Named float parameters that the renderer reads (for example "_Saturation" of a picture).
class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    void SetFloat(std::string_view parameter, float value);
    [[nodiscard]] float GetFloat(std::string_view parameter, float fallback = 0.0f) const;
    [[nodiscard]] bool HasFloat(std::string_view parameter) const;
    [[nodiscard]] const std::string& name() const { return name_; }

private:
    std::string name_;
    // Few parameters per material: a flat list beats a map.
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
