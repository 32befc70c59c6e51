#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/layout/ObjectTemplate.h"

namespace engine {

// Object templates by name, read from `<layouts>/Templates/<name>.json` on first use and checked
// by building them once apart from any screen, so that a bad template fails the screen that
// names it rather than the frame that copies it.
class TemplateLibrary {
public:
    explicit TemplateLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // An error saying why when the template is missing or its layout is bad.
    Result<const ObjectTemplate*> Find(std::string_view name);
    void Clear() { templates_.clear(); }

private:
    std::filesystem::path folder_;
    std::map<std::string, ObjectTemplate, std::less<>> templates_;
    int depth_ = 0;  // templates naming templates: a cycle must not recurse forever
};

}  // namespace engine
