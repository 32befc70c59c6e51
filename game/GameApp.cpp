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

engine::Result<> GameApp::CheckContent(const std::filesystem::path& contentDir, bool buildLayouts) {
    RegisterTypes();
    if (engine::Result<> settings = GameSettings::Load(contentDir / "settings.json"); !settings) {
        return settings;
    }
    const auto table = engine::Resources::TryLoad<StageTable>(kStageTableResource);
    if (!table) {
        return table.failure().Prefixed(std::string("the stage table \"") + kStageTableResource +
                                        "\": ");
    }
    if ((*table)->stageDatas.empty()) {
        return engine::Error(std::string("the stage table \"") + kStageTableResource +
                             "\" lists no stage");
    }
    if (const auto texts = engine::Resources::TryLoad<UILocalzationHolder>(kUiTextResource);
        !texts) {
        return texts.failure().Prefixed(std::string("the UI text table \"") + kUiTextResource +
                                        "\": ");
    }
    if (engine::Result<> tables = CheckStringTables(contentDir / "StringTables"); !tables) {
        return tables;
    }
    return CheckLayouts(contentDir / "Layouts", buildLayouts);
}

engine::Result<> GameApp::CheckStringTables(const std::filesystem::path& folder) {
    for (const std::filesystem::path& file : engine::JsonFilesIn(folder)) {
        const std::string name = file.stem().string();
        const engine::LogCapture log;  // the loader says why in the log
        if (!services::StringTableData::Load(name, file,
                                             services::LocalizationSettings::AvailableLocales())) {
            std::string error = file.string() + ": not a string table";
            for (const engine::LogLine& line : log.lines()) {
                if (line.level == engine::LogLevel::Error) {
                    error += " (" + line.message + ")";
                    break;
                }
            }
            return engine::Error(std::move(error));
        }
    }
    return {};
}

engine::Result<> GameApp::CheckLayouts(const std::filesystem::path& folder, bool build) {
    // The screens that the game opens by name must be there.
    for (const char* screen : kScenes) {
        const std::filesystem::path file = folder / (std::string(screen) + ".json");
        // Whatever is there under the name is read (and refused if it is no regular file).
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            return engine::Error(file.string() + ": missing; the game opens the screen \"" +
                                 screen + "\"");
        }
    }
    return build ? BuildLayouts(folder) : engine::Result<>{};
}

engine::Result<> GameApp::CheckBuiltLayouts(const std::filesystem::path& contentDir) {
    return BuildLayouts(contentDir / "Layouts");
}

engine::Result<> GameApp::BuildLayouts(const std::filesystem::path& folder) {
    // Every screen and template is built once, apart from the game, so that a bad layout is
    // reported at launch rather than when a player reaches its screen.
    engine::LayoutLoader layouts(folder);
    for (const std::filesystem::path& file : engine::JsonFilesIn(folder)) {
        if (engine::Result<> checked = layouts.Check(file.stem().string()); !checked) {
            return checked;
        }
    }
    for (const std::filesystem::path& file : engine::JsonFilesIn(folder / "Templates")) {
        // The error names the template's file.
        if (auto found = layouts.templates().Find(file.stem().string()); !found) {
            return std::move(found).failure();
        }
    }
    return {};
}

engine::Result<> GameApp::Start() {
    if (engine::Result<> content = CheckContent(options_.contentDir, options_.layoutsBuiltAtStart);
        !content) {
        return content;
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
        // Without the build of every layout before it, their check names what went wrong.
        if (!options_.layoutsBuiltAtStart) {
            if (engine::Result<> built = CheckBuiltLayouts(options_.contentDir); !built) {
                return built;
            }
        }
        return engine::Error("the first screen \"" + options_.firstScene +
                             "\" could not be built (see the log)");
    }
    return {};
}

}  // namespace game
