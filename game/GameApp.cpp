#include "game/GameApp.h"

#include <algorithm>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/StartupHooks.h"
#include "engine/layout/LayoutLoader.h"
#include "game/GameSettings.h"
#include "game/Localization/XmlLocalization/UILocalzationHolder.h"
#include "game/ScriptableData/StageTable.h"
#include "services/ServiceHub.h"
#include "services/localization/LocalizationSettings.h"

namespace game {

GameApp::GameApp(engine::Backend& backend, GameAppOptions options) : options_(std::move(options)) {
    engine::RuntimeOptions runtime;
    runtime.contentDir = options_.contentDir;
    runtime.dataDir = options_.dataDir;
    runtime.seed = options_.seed;
    runtime_ = std::make_unique<engine::Runtime>(backend, runtime);
}

GameApp::~GameApp() = default;

bool GameApp::CheckContent(const std::filesystem::path& contentDir, std::string& error) {
    if (!GameSettings::Load(contentDir / "settings.json", error)) {
        return false;
    }
    auto table = engine::Resources::Load<StageTable>("스테이지 순서");
    if (!table) {
        error = "the stage table \"스테이지 순서\": " + engine::Resources::LastError();
        return false;
    }
    if (table->stageDatas.empty()) {
        error = "the stage table \"스테이지 순서\" lists no stage";
        return false;
    }
    if (!engine::Resources::Load<UILocalzationHolder>("UILocalization")) {
        error = "the UI text table \"UILocalization\": " + engine::Resources::LastError();
        return false;
    }
    // Every screen of the content is built once apart from the game, so that a bad layout stops
    // the launch with its file and field instead of failing the frame that opens it.
    engine::LayoutLoader layouts(contentDir / "Layouts");
    std::error_code ec;
    std::vector<std::string> screens;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "Layouts", ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            screens.push_back(entry.path().stem().string());
        }
    }
    std::sort(screens.begin(), screens.end());
    for (const std::string& screen : screens) {
        engine::Scene scratch(screen);
        std::vector<engine::Component*> dormant;
        if (!layouts.Build(screen, scratch, dormant)) {
            error = layouts.lastError();
            return false;
        }
    }
    return true;
}

bool GameApp::Start(std::string& error) {
    if (!CheckContent(options_.contentDir, error)) {
        return false;
    }
    services::ServiceHub::InstallSimulated(
        options_.dataDir.value_or(std::filesystem::path()),
        services::AnalyticsConfig{GameSettings::Get().analytics});
    services::LocalizationSettings::StartInitialization(options_.contentDir / "StringTables");
    if (!runtime_->Start(options_.firstScene)) {
        error = "the first screen \"" + options_.firstScene + "\" could not be built (see the log)";
        return false;
    }
    return true;
}

}  // namespace game
