#include "engine/layout/LayoutLoader.h"

#include "engine/layout/BuiltInComponents.h"
#include "engine/layout/JsonFile.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/platform/Log.h"

namespace engine {

void LayoutLoader::Report(const std::string& error) {
    lastError_ = error;
    Log::Error(error);
}

LayoutLoader::LayoutLoader(std::filesystem::path folder)
    : folder_(std::move(folder)), templates_(folder_ / "Templates") {
    RegisterBuiltInComponents();
}

bool LayoutLoader::Build(const std::string& name, Scene& scene, std::vector<Component*>& dormant) {
    lastError_.clear();
    const bool built = BuildScreen(name, scene, dormant);
    return built;
}

bool LayoutLoader::BuildScreen(const std::string& name, Scene& scene,
                               std::vector<Component*>& dormant) {
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find("..") != std::string::npos) {
        Report("There is no screen named \"" + name + "\"");
        return false;
    }
    const std::filesystem::path file = folder_ / (name + ".json");
    if (!std::filesystem::exists(file)) {
        Report("There is no screen named \"" + name + "\" (" + file.string() + ")");
        return false;
    }
    nlohmann::json layout;
    std::string error;
    if (!ReadJsonFile(file, layout, &error)) {
        Report(error);
        return false;
    }
    if (!layout.is_object() || !layout.contains("objects")) {
        Report(file.string() + ": a screen layout is an object with a list \"objects\"");
        return false;
    }
    LayoutBuilder builder(templates_, file.string());
    if (!builder.BuildScreen(layout["objects"], scene, dormant)) {
        Report(builder.error());
        return false;
    }
    return true;
}

}  // namespace engine
