#include "tools/content/check/TextCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Quoted.h"
#include "engine/reflect/Field.h"
#include "game/Localization/XmlLocalization/AllStageLocalizationHolder.h"
#include "game/Localization/XmlLocalization/Locale.h"
#include "game/Localization/XmlLocalization/LocalizedString.h"
#include "game/Localization/XmlLocalization/UILocalzationHolder.h"
#include "game/ScriptableData/ProfileData.h"
#include "services/localization/LocalizationSettings.h"

namespace content {
namespace {

// The name the game loads its UI text table by.
constexpr const char* kUiTable = "UILocalization";

using engine::Quoted;

}  // namespace

void TextCheck::CheckLanguages(CheckReport& report, const std::string& file,
                               const std::string& place, const game::LocalizedString& text) {
    // The fields are the languages in the order of game::Locale.
    std::size_t language = 0;
    engine::ForEachField<game::LocalizedString>([&](const auto& field) {
        const std::optional<std::string>& value = field.Get(text);
        if (!value || value->empty()) {
            report.Warning(file, place,
                           "no text in " + Quoted(field.name) + " (" +
                               std::string(engine::EnumNames<game::Locale>::names[language]) + ")");
        }
        ++language;
    });
}

void TextCheck::Run() {
    CheckUiTable();
    CheckDataAssets();
    CheckStringTables();
}

void TextCheck::CheckUiTable() {
    CheckReport& report = ctx_.report();
    const std::string file = ctx_.ResourceFile(kUiTable, ".json");
    ctx_.uiTableFile = file;
    if (!engine::Resources::Exists<game::UILocalzationHolder>(kUiTable)) {
        report.Error(file, "", "the UI text table is missing");
        return;
    }
    const auto holder = engine::Resources::TryLoad<game::UILocalzationHolder>(kUiTable);
    if (!holder) {
        report.LoaderError(holder.error());
        return;
    }
    ctx_.uiTableLoaded = true;
    const auto& bindings = (*holder)->uiTextLocalization.localzationBindings;
    report.Checked("UI label", static_cast<int>(bindings.size()));
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const std::string place =
            "uiTextLocalization.localzationBindings[" + std::to_string(i) + "]";
        const std::optional<std::string>& key = bindings[i].key;
        if (!key || key->empty()) {
            report.Warning(file, place + ".key", "a label without key; no text can ask for it");
        } else if (!ctx_.uiKeys.insert(*key).second) {
            report.Warning(file, place + ".key",
                           Quoted(*key) + " is the key of an earlier label, which is the one used");
        }
        const std::string textPlace =
            place + ".text" + (key && !key->empty() ? " (key " + Quoted(*key) + ")" : "");
        CheckLanguages(report, file, textPlace, bindings[i].text);
    }
}

void TextCheck::CheckDataAssets() {
    CheckReport& report = ctx_.report();
    for (const std::string& name : ctx_.dataAssets["ProfileData"]) {
        const auto profile = engine::Resources::TryLoad<game::ProfileData>(name);
        if (!profile) {
            report.LoaderError(profile.error());
            continue;
        }
        report.Checked("character profile");
        CheckLanguages(report, ctx_.ResourceFile(name, ".json"), "characterName",
                       (*profile)->characterName);
    }
    // The translators' batch of every stage's texts names the stage table; while that table
    // does not load (already reported), the batch fails with it.
    for (const std::string& name : ctx_.dataAssets["AllStageLocalizationHolder"]) {
        const auto batch = engine::Resources::TryLoad<game::AllStageLocalizationHolder>(name);
        if (!batch && ctx_.stageTableLoaded) {
            report.LoaderError(batch.error());
        }
    }
}

void TextCheck::CheckStringTables() {
    CheckReport& report = ctx_.report();
    namespace fs = std::filesystem;
    const fs::path folder = ctx_.tablesDir();
    const std::array<std::string_view, 2> known = {
        services::LocalizationSettings::kUITextTable,
        services::LocalizationSettings::kCharacterNameTable};
    const std::vector<fs::path> files = engine::JsonFilesIn(folder);

    const auto& locales = services::LocalizationSettings::AvailableLocales();
    for (const fs::path& file : files) {
        const std::string name = PathText(file.stem());
        const std::string fileText = PathText(file);
        engine::LogCapture log;
        auto table = services::StringTableData::Load(name, file, locales);
        ctx_.ForwardLog(log);
        if (!table) {
            continue;
        }
        report.Checked("string table");
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            report.Warning(fileText, "",
                           "the game reads only the string tables " + Quoted(known[0]) + " and " +
                               Quoted(known[1]) + "; this one is never shown");
        }
        // The table loaded, so the file is an object with an object "entries".
        if (engine::Result<nlohmann::json> read = engine::ReadJsonFile(file)) {
            nlohmann::json& json = *read;
            for (const auto& [entry, texts] : json["entries"].items()) {
                if (!table->HasEntry(entry)) {
                    continue;  // skipped by the loader, which said why
                }
                for (const services::LocaleId& locale : locales) {
                    const std::string* text = table->Find(entry, locale.code());
                    if (text == nullptr || text->empty()) {
                        report.Warning(fileText, "entry " + Quoted(entry),
                                       "no text in " + Quoted(locale.code()));
                    }
                }
            }
        }
        ctx_.stringTables.emplace(name, std::move(*table));
    }
    for (const std::string_view name : known) {
        if (!ctx_.stringTables.contains(std::string(name)) &&
            std::none_of(files.begin(), files.end(),
                         [&](const fs::path& f) { return PathText(f.stem()) == name; })) {
            report.Error(PathText(folder / (std::string(name) + ".json")), "",
                         "the string table is missing; the game reads it at start");
        }
    }
}

}  // namespace content
