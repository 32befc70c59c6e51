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
    std::string error;
    if (!BuildOrExplain(name, scene, dormant, error)) {
        Log::Error(error);
        return false;
    }
    return true;
}

bool LayoutLoader::Check(const std::string& name, std::string& error) {
    Scene scratch("layout check");
    std::vector<Component*> dormant;
    return BuildOrExplain(name, scratch, dormant, error);
}

bool LayoutLoader::BuildOrExplain(const std::string& name, Scene& scene,
                                  std::vector<Component*>& dormant, std::string& error) {
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find("..") != std::string::npos) {
        error = "There is no screen named \"" + name + "\"";
        return false;
    }
    const std::filesystem::path file = folder_ / (name + ".json");
    if (!std::filesystem::exists(file)) {
        error = "There is no screen named \"" + name + "\" (" + file.string() + ")";
        return false;
    }
    nlohmann::json layout;
    if (!ReadJsonFile(file, layout, &error)) {
        return false;
    }
    if (!layout.is_object() || !layout.contains("objects")) {
        error = file.string() + ": a screen layout is an object with a list \"objects\"";
        return false;
    }
    LayoutBuilder builder(templates_, file.string());
    if (!builder.BuildScreen(layout["objects"], scene, dormant)) {
        error = builder.error();
        return false;
    }
    return true;
}

}  // namespace engine
