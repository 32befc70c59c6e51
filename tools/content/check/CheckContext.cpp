#include "tools/content/check/CheckContext.h"

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Utf8Path.h"

#include <algorithm>

namespace content {

std::string PathText(const std::filesystem::path& path) {
    return engine::PathToUtf8(path);
}

CheckContext::CheckContext(std::filesystem::path dir, CheckReport& report)
    : dir_(std::move(dir)), report_(report) {}

std::filesystem::path CheckContext::ResourcePath(const std::string& name,
                                                 const std::string& ext) const {
    std::filesystem::path file = resources() / engine::PathFromUtf8(name);
    // Appended, not replaced, so a dot in the name survives: "a.b" becomes "a.b.json".
    file += ext;
    return file;
}

std::string CheckContext::ResourceName(const std::filesystem::path& file) const {
    std::filesystem::path relative = file.lexically_relative(resources());
    relative.replace_extension();
    // The generic form has '/' on every platform; the char8_t text is then copied unit by unit
    // into a plain string.
    const std::u8string text = relative.generic_u8string();
    return {text.begin(), text.end()};
}

void CheckContext::ForwardLog(const engine::LogCapture& log) {
    for (const engine::LogLine& line : log.lines()) {
        if (line.level == engine::LogLevel::Error) {
            report_.LoaderError(line.message);
        } else if (line.level == engine::LogLevel::Warning) {
            report_.LoaderWarning(line.message);
        }
    }
}

namespace {

// The paths of a screen's template copies (objects naming a "template"), below `parent`.
void TemplateCopies(const nlohmann::json& objects, const std::string& parent,
                    std::vector<std::string>& out) {
    if (!objects.is_array()) {
        return;
    }
    for (const nlohmann::json& node : objects) {
        if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) {
            continue;
        }
        const std::string path =
            (parent.empty() ? "" : parent + "/") + node["name"].get<std::string>();
        if (node.contains("template")) {
            out.push_back(path);
        } else if (node.contains("children")) {
            TemplateCopies(node["children"], path, out);
        }
    }
}

// Whether `path` is one of `roots` or an object below one.
bool InsideAny(const std::string& path, const std::vector<std::string>& roots) {
    return std::any_of(roots.begin(), roots.end(), [&](const std::string& root) {
        return path == root || path.rfind(root + "/", 0) == 0;
    });
}

}  // namespace

void DropTemplateCopies(const std::filesystem::path& layoutFile,
                        std::vector<engine::Component*>& components) {
    std::vector<std::string> copies;
    if (engine::Result<nlohmann::json> layout = engine::ReadJsonFile(layoutFile);
        layout && layout->is_object()) {
        TemplateCopies((*layout)["objects"], "", copies);
    }
    std::erase_if(components, [&](const engine::Component* c) {
        return InsideAny(c->gameObject().Path(), copies);
    });
}

}  // namespace content
