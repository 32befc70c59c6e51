#include "engine/layout/LayoutLoader.h"

#include "engine/base/Log.h"
#include "engine/layout/BuiltInComponents.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/platform/JsonFile.h"

namespace engine {

LayoutLoader::LayoutLoader(std::filesystem::path folder)
    : folder_(std::move(folder)), templates_(folder_ / "Templates") {
    RegisterBuiltInComponents();
}

bool LayoutLoader::Build(const std::string& name, Scene& scene, std::vector<Component*>& dormant) {
    if (const Result<> built = BuildOrExplain(name, scene, dormant); !built) {
        Log::Error(built.error());
        return false;
    }
    return true;
}

Result<> LayoutLoader::Check(const std::string& name) {
    Scene scratch("layout check");
    std::vector<Component*> dormant;
    return BuildOrExplain(name, scratch, dormant);
}

Result<> LayoutLoader::BuildOrExplain(const std::string& name, Scene& scene,
                                      std::vector<Component*>& dormant) {
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find("..") != std::string::npos) {
        return Error("There is no screen named \"" + name + "\"");
    }
    const std::filesystem::path file = folder_ / (name + ".json");
    if (!std::filesystem::exists(file)) {
        return Error("There is no screen named \"" + name + "\" (" + file.string() + ")");
    }
    Result<nlohmann::json> read = ReadJsonFile(file);
    if (!read) {
        return std::move(read).failure();
    }
    nlohmann::json& layout = *read;
    if (!layout.is_object() || !layout.contains("objects")) {
        return Error(file.string() + ": a screen layout is an object with a list \"objects\"");
    }
    LayoutBuilder builder(templates_, file.string());
    if (!builder.BuildScreen(layout["objects"], scene, dormant)) {
        return Error(builder.error());
    }
    return {};
}

}  // namespace engine
