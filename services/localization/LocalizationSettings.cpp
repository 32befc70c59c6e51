#include "services/localization/LocalizationSettings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/base/RunState.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "services/localization/StringTableData.h"

namespace services {
namespace {

constexpr std::array<std::string_view, 2> kTableNames = {LocalizationSettings::kUITextTable,
                                                         LocalizationSettings::kCharacterNameTable};

// What a launch learns and loads; each run starts with a fresh one.
struct Launch {
    bool started = false;
    bool ready = false;
    double delay = LocalizationSettings::kDefaultInitializationDelay;
    engine::AsyncOperation operation;
    std::filesystem::path tablesDir;
    std::optional<LocaleId> selected;
    std::map<std::string, StringTableData, std::less<>> tables;
    // Unknown tables and entries already logged, as "table/entry".
    std::set<std::string, std::less<>> reported;
};

// The texts-changed event outlives the runs: references unsubscribe as they end, with their
// run or with a static of their own.
struct State {
    engine::Event<> textsChanged;
};

// Never freed: references held by process-wide objects unsubscribe during static destruction,
// in an order that nothing here controls.
State& TheState() {
    static State* state = new State();
    return *state;
}

Launch& TheLaunch() {
    return engine::RunState::Get<Launch>();
}

// The framework's own start-up choice, which stands unless the game selects a locale itself:
// the device language when it is one of the available locales, else English, the tables'
// language for every other reader.
LocaleId StartupLocale() {
    const auto& locales = LocalizationSettings::AvailableLocales();
    switch (engine::Application::systemLanguage()) {
        case engine::SystemLanguage::Korean:
            return locales[0];
        case engine::SystemLanguage::Japanese:
            return locales[2];
        default:
            return locales[1];
    }
}

void Complete() {
    Launch& launch = TheLaunch();
    if (launch.ready) {
        return;
    }
    launch.ready = true;
    launch.operation.Complete();
    TheState().textsChanged.Raise();
}

void Begin(const std::filesystem::path& tablesDir) {
    Launch& launch = TheLaunch();
    launch.started = true;
    launch.tablesDir = tablesDir;
    for (std::string_view name : kTableNames) {
        const std::string table(name);
        auto data = StringTableData::Load(table, tablesDir / (table + ".json"),
                                          LocalizationSettings::AvailableLocales());
        if (data) {
            launch.tables.emplace(table, std::move(*data));
        }
    }
    if (!launch.selected) {
        launch.selected = StartupLocale();
    }
    // Posted to this run's World: the completion ends with the run if it has not come yet.
    if (engine::World::HasCurrent()) {
        engine::World& world = engine::World::Current();
        world.mainThread().PostAt(world.time() + launch.delay, [] { Complete(); });
    } else {
        Complete();
    }
}

Launch& Started() {
    Launch& launch = TheLaunch();
    if (!launch.started) {
        Begin(LocalizationSettings::DefaultTablesDirectory());
    }
    return launch;
}

bool ReportOnce(Launch& launch, std::string_view table, std::string_view entry) {
    std::string key = std::string(table) + "/" + std::string(entry);
    return launch.reported.insert(std::move(key)).second;
}

}  // namespace

const std::vector<LocaleId>& LocalizationSettings::AvailableLocales() {
    static const std::vector<LocaleId> locales = {LocaleId("ko"), LocaleId("en"), LocaleId("ja")};
    return locales;
}

int LocalizationSettings::IndexOf(const LocaleId& locale) {
    const auto& locales = AvailableLocales();
    const auto it = std::find(locales.begin(), locales.end(), locale);
    return it == locales.end() ? -1 : static_cast<int>(it - locales.begin());
}

std::optional<LocaleId> LocalizationSettings::LocaleAt(int index) {
    const auto& locales = AvailableLocales();
    if (index < 0 || static_cast<std::size_t>(index) >= locales.size()) {
        return std::nullopt;
    }
    return locales[static_cast<std::size_t>(index)];
}

std::optional<LocaleId> LocalizationSettings::SelectedLocale() {
    return Started().selected;
}

void LocalizationSettings::SetSelectedLocale(const LocaleId& locale) {
    Launch& launch = Started();
    if (launch.selected == locale) {
        return;
    }
    // A copy: `locale` may refer to state that the listeners below change.
    const LocaleId selected = locale;  // NOLINT(performance-unnecessary-copy-initialization)
    launch.selected = selected;
    if (IndexOf(selected) < 0) {
        engine::Log::Warning("Selected locale \"" + selected.code() +
                             "\" is not one of the available locales; its texts are empty");
    }
    OnSelectedLocaleChanged.Raise(selected);
    if (TheLaunch().ready) {
        TheState().textsChanged.Raise();
    }
}

engine::AsyncOperation LocalizationSettings::InitializationOperation() {
    return Started().operation;
}

bool LocalizationSettings::IsInitialized() {
    return Started().ready;
}

void LocalizationSettings::StartInitialization(const std::filesystem::path& tablesDir) {
    const Launch& launch = TheLaunch();
    if (launch.started) {
        engine::Log::Warning("The string tables are already initialising from " +
                             launch.tablesDir.string() + "; " + tablesDir.string() + " is ignored");
        return;
    }
    Begin(tablesDir);
}

void LocalizationSettings::SetInitializationDelay(double seconds) {
    TheLaunch().delay = std::max(0.0, seconds);
}

std::filesystem::path LocalizationSettings::DefaultTablesDirectory() {
    // The tables sit beside the Resources folder, in the content folder.
    std::filesystem::path resources = engine::Resources::root().lexically_normal();
    if (resources.empty()) {
        return std::filesystem::path("content") / "StringTables";
    }
    if (!resources.has_filename()) {
        resources = resources.parent_path();
    }
    return resources.parent_path() / "StringTables";
}

std::string LocalizationSettings::GetLocalizedString(std::string_view table,
                                                     std::string_view entry) {
    Launch& launch = Started();
    if (std::find(kTableNames.begin(), kTableNames.end(), table) == kTableNames.end()) {
        if (ReportOnce(launch, table, {})) {
            engine::Log::Error("No string table is named \"" + std::string(table) +
                               "\"; the tables are \"UITextTable\" and \"CharacterName\"");
        }
        return {};
    }
    const auto found = launch.tables.find(table);
    if (found == launch.tables.end()) {
        return {};  // its file is missing or broken, which the load has logged
    }
    const StringTableData& data = found->second;
    if (!data.HasEntry(entry)) {
        if (ReportOnce(launch, table, entry)) {
            engine::Log::Error(data.file().string() + ": string table \"" + data.name() +
                               "\" has no entry \"" + std::string(entry) + "\"");
        }
        return {};
    }
    if (!launch.selected) {
        return {};
    }
    const std::string* text = data.Find(entry, launch.selected->code());
    return text != nullptr ? *text : std::string();
}

engine::Event<>& LocalizationSettings::TextsChanged() {
    return TheState().textsChanged;
}

}  // namespace services
