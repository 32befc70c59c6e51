#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class TemplateLibrary;

// The parsed layout of one object template.
struct TemplateData {
    std::string name;
    std::string file;
    nlohmann::json root;
    TemplateLibrary* library = nullptr;
};

}  // namespace engine
