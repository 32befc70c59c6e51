#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class TemplateLibrary;

// The parsed layout of one object template.
// The implicit moves are noexcept; bugprone-exception-escape follows nlohmann::json's internals
// past its noexcept move constructor and says otherwise.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct TemplateData {
    std::string name;
    std::string file;
    nlohmann::json root;
    TemplateLibrary* library = nullptr;
};

}  // namespace engine
