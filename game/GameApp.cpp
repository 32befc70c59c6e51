#include "game/GameApp.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/StartupHooks.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ContentNames.h"
#include "game/GameSettings.h"
#include "game/GameTypes.h"
#include "game/Ingame/GameManager.h"
#include "game/Localization/XmlLocalization/UILocalzationHolder.h"
#include "game/Managers/AdManager.h"
#include "game/ScriptableData/StageTable.h"
#include "services/ServiceHub.h"
#include "services/localization/LocalizationSettings.h"
#include "services/localization/StringTableData.h"

namespace game {

GameApp::GameApp(engine::Backend& backend, GameAppOptions options) : options_(std::move(options)) {
    engine::RuntimeOptions runtime;
    runtime.contentDir = options_.contentDir;
    runtime.dataDir = options_.dataDir;
    runtime.seed = options_.seed;
    runtime.decodes = options_.decodes;
    runtime_ = std::make_unique<engine::Runtime>(backend, runtime);
    // The highest stage cleared only ever goes up; a save that had to wait never lowers it. Set
    // in the launch's run, on the store the runtime opened.
    engine::PlayerPrefs::SetRisingKeys({"LastClearedStageIndex"});
    RegisterTypes();
}

GameApp::~GameApp() = default;

void GameApp::RunFrame() {
    if (options_.beforeFrame) {
        options_.beforeFrame();
    }
    runtime_->RunFrame();
}

bool GameApp::CheckContent(const std::filesystem::path& contentDir, std::string& error) {
    RegisterTypes();
    if (!GameSettings::Load(contentDir / "settings.json", error)) {
        return false;
    }
    auto table = engine::Resources::Load<StageTable>(kStageTableResource);
    if (!table) {
        error = std::string("the stage table \"") + kStageTableResource +
                "\": " + engine::Resources::LastError();
        return false;
    }
    if (table->stageDatas.empty()) {
        error = std::string("the stage table \"") + kStageTableResource + "\" lists no stage";
        return false;
    }
    if (!engine::Resources::Load<UILocalzationHolder>(kUiTextResource)) {
        error = std::string("the UI text table \"") + kUiTextResource +
                "\": " + engine::Resources::LastError();
        return false;
    }
    return CheckStringTables(contentDir / "StringTables", error) &&
           CheckLayouts(contentDir / "Layouts", error);
}

bool GameApp::CheckStringTables(const std::filesystem::path& folder, std::string& error) {
    for (const std::filesystem::path& file : engine::JsonFilesIn(folder)) {
        const std::string name = file.stem().string();
        const engine::LogCapture log;  // the loader says why in the log
        if (!services::StringTableData::Load(name, file,
                                             services::LocalizationSettings::AvailableLocales())) {
            error = file.string() + ": not a string table";
            for (const engine::LogLine& line : log.lines()) {
                if (line.level == engine::LogLevel::Error) {
                    error += " (" + line.message + ")";
                    break;
                }
            }
            return false;
        }
    }
    return true;
}

bool GameApp::CheckLayouts(const std::filesystem::path& folder, std::string& error) {
    // The screens that the game opens by name must be there.
    for (const char* screen : kScenes) {
        const std::filesystem::path file = folder / (std::string(screen) + ".json");
        // Whatever is there under the name is read (and refused if it is no regular file).
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            error = file.string() + ": missing; the game opens the screen \"" + screen + "\"";
            return false;
        }
    }
    // Every screen and template is built once, apart from the game, so that a bad layout is
    // reported now rather than when a player reaches its screen.
    engine::LayoutLoader layouts(folder);
    for (const std::filesystem::path& file : engine::JsonFilesIn(folder)) {
        if (!layouts.Check(file.stem().string(), error)) {
            return false;
        }
    }
    for (const std::filesystem::path& file : engine::JsonFilesIn(folder / "Templates")) {
        // The error names the template's file.
        if (layouts.templates().Find(file.stem().string(), &error) == nullptr) {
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
    // The game manager stores a first launch's starting progress (nothing cleared) only if it
    // reads the first-launch flag before the first screen's version handler takes it; created
    // here, it does so whatever that screen holds.
    static_cast<void>(GameManager::Instance());
    // Advertising starts with the app, so that the first result screen's banner and the first
    // rewarded video find it ready whichever screen uses it first.
    static_cast<void>(AdManager::Instance());
    if (!runtime_->Start(options_.firstScene)) {
        error = "the first screen \"" + options_.firstScene + "\" could not be built (see the log)";
        return false;
    }
    return true;
}

}  // namespace game
