#include "engine/layout/TemplateLibrary.h"

#include "engine/core/Scene.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/TemplateData.h"
#include "engine/platform/JsonFile.h"

namespace engine {
namespace {
constexpr int kMaxTemplateDepth = 16;
}  // namespace

Result<const ObjectTemplate*> TemplateLibrary::Find(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) {
        return &it->second;
    }
    if (name.empty() || name.find("..") != std::string_view::npos) {
        return Error("not a template name");
    }
    if (depth_ >= kMaxTemplateDepth) {
        return Error("templates name each other in a cycle");
    }
    const std::filesystem::path file = folder_ / (std::string(name) + ".json");
    auto data = std::make_shared<TemplateData>();
    data->name = std::string(name);
    data->file = file.string();
    data->library = this;
    Result<nlohmann::json> read = ReadJsonFile(file);
    if (!read) {
        return std::move(read).failure();
    }
    data->root = std::move(read).value();
    // Known before its check, so that a template may name itself (a chain of copies); then built
    // once apart from any screen, so that its errors show now.
    templates_.emplace(std::string(name), ObjectTemplate(data));
    ++depth_;
    Scene scratch("template check");
    std::vector<Component*> dormant;
    LayoutBuilder builder(*this, data->file, {data->name});
    const bool ok = builder.BuildTemplate(data->root, scratch, nullptr, dormant) != nullptr;
    --depth_;
    if (!ok) {
        templates_.erase(std::string(name));
        return Error(builder.error());
    }
    return &templates_.find(name)->second;
}

}  // namespace engine
