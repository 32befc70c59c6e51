#include "tools/xml/XmlCommands.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/platform/ReadWholeFile.h"
#include "engine/platform/ReplaceFile.h"
#include "engine/platform/Utf8Path.h"
#include "engine/reflect/BindContext.h"
#include "engine/reflect/JsonField.h"
#include "game/Localization/XmlLocalization/AllStageLocalizationHolder.h"
#include "game/Localization/XmlLocalization/LocalizedString.h"
#include "game/Localization/XmlLocalization/StageTextData.h"
#include "game/Localization/XmlLocalization/UILocalizationData.h"
#include "game/Localization/XmlLocalization/UILocalzationHolder.h"
#include "game/Localization/XmlLocalization/XMLConverter.h"
#include "game/Localization/XmlLocalization/XmlPack.h"
#include "services/xml/XmlError.h"
#include "services/xml/XmlLeafText.h"
#include "services/xml/XmlSerializer.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using game::XMLConverter;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Bad XML or bad content: "<file>:<line>: <what>", or "<file>: <what>" without a line.
class BadInput : public std::runtime_error {
public:
    BadInput(const fs::path& file, std::size_t line, const std::string& what)
        : std::runtime_error(engine::PathToUtf8(file) +
                             (line > 0 ? ":" + std::to_string(line) : "") + ": " + what) {}
    BadInput(const fs::path& file, const std::string& what) : BadInput(file, 0, what) {}
    // A message that names its file already (from the JSON field readers).
    explicit BadInput(const std::string& message) : std::runtime_error(message) {}
};

std::string ReadFile(const fs::path& file, std::string_view missingHint) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
        throw BadInput(file, "no such file" + std::string(missingHint));
    }
    engine::Result<std::string> text = engine::ReadWholeFile(file);
    if (!text) {
        throw BadInput(file, text.error());
    }
    return std::move(text).value();
}

// A file operation's error ends the command as a failure (not bad input), with its message.
template <class T>
T Done(engine::Result<T> result) {
    if (!result) {
        throw std::runtime_error(result.error());
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(result).value();
    }
}

// A content JSON file, read twice: plainly for the typed field readers and with its key order
// for writing it back.
struct JsonDocument {
    fs::path file;
    Json plain;
    OrderedJson ordered;
};

JsonDocument ReadJsonDocument(const fs::path& file, std::string_view type) {
    JsonDocument doc{file, {}, {}};
    const std::string text = ReadFile(file, "");
    try {
        doc.plain = Json::parse(text);
        doc.ordered = OrderedJson::parse(text);
    } catch (const Json::exception& e) {  // malformed, or a number beyond a double's range
        throw BadInput(file, std::string("malformed JSON: ") + e.what());
    }
    if (!doc.plain.is_object()) {
        throw BadInput(file, "a data asset is a JSON object");
    }
    if (const auto found = doc.plain.find("type");
        found != doc.plain.end() && !(found->is_string() && found->get<std::string>() == type)) {
        throw BadInput(file, "this file holds a " + found->dump() + ", not a " + std::string(type));
    }
    return doc;
}

// Reads one field of a content file with the game's own JSON rules; errors name file and field.
template <class T>
T ReadField(const JsonDocument& doc, const std::string& key) {
    const auto found = doc.plain.find(key);
    if (found == doc.plain.end()) {
        throw BadInput(doc.file, "missing field \"" + key + "\"");
    }
    engine::BindContext ctx;
    ctx.file = engine::PathToUtf8(doc.file);
    ctx.field = key;
    T out{};
    if (!engine::ReadJsonField(*found, out, ctx)) {
        throw BadInput(ctx.error());
    }
    return out;
}

// The file of a data asset, by its resource name ("Stages/Stage 1" -> .../Stages/Stage 1.json).
fs::path AssetFile(const XmlCommandSettings& settings, std::string_view name) {
    return settings.contentFolder / "Resources" /
           XMLConverter::AuthoredPath(std::string(name) + ".json");
}

// The journal of a multi-file import, while one is under way; see engine::ReplaceFiles.
fs::path ImportJournal(const XmlCommandSettings& settings) {
    return settings.contentFolder / ".hollowmere-xml-import";
}

// Before anything is read: an import that was cut short (a kill, a power cut) is finished or
// undone, so that the content is all old or all new.
void RecoverImport(const XmlCommandSettings& settings, std::ostream& out) {
    const std::string done = Done(engine::RecoverReplace(ImportJournal(settings)));
    if (!done.empty()) {
        out << "an earlier import was cut short: " << done << "\n";
    }
}

void ApplySettings(const XmlCommandSettings& settings) {
    XMLConverter::SetAppDataFolder(settings.appDataFolder.empty() ? settings.contentFolder
                                                                  : settings.appDataFolder);
    XMLConverter::SetWorkingFolder(settings.workingFolder);
}

// Writes the export; a record that cannot be converted is a failure, reported by the converter.
void Export(const std::string& xml, const std::optional<std::string>& path, const char* key) {
    if (xml.empty()) {
        throw std::runtime_error(
            "the texts cannot be written as XML (see the error above); " +
            engine::PathToUtf8(XMLConverter::ExportFile(path.value_or(""), key)) + " is unchanged");
    }
    XMLConverter::SaveFile(xml, path.value_or(""), key);
}

// Reads an export back, refusing anything incomplete or unexpected: also an element left out
// where `current` holds a text, which would erase that text.
template <class T>
T ReadExport(const fs::path& file, std::string_view exportCommand, const T& current,
             const std::vector<std::string_view>& keptAttributes = {}) {
    const std::string text = ReadFile(file, " (run " + std::string(exportCommand) + " first)");
    try {
        return services::XmlSerializer::Deserialize<T>(text, services::XmlReadMode::Strict,
                                                       &current, keptAttributes);
    } catch (const services::XmlError& e) {
        throw BadInput(file, e.line(), e.detail());
    }
}

// Sets the texts of a JSON object of a LocalizedString; keys that are not languages, and the
// order of all keys, stay as they were. An absent text is written as null where the key was
// there and left out where it was not.
void UpdateLocalizedString(OrderedJson& target, const game::LocalizedString& value) {
    if (!target.is_object()) {
        target = OrderedJson::object();
    }
    engine::ForEachField<game::LocalizedString>([&](const auto& field) {
        const std::string key(field.name);
        const std::optional<std::string>& text = field.Get(value);
        if (text) {
            target[key] = *text;
        } else if (target.contains(key)) {
            target[key] = nullptr;
        }
    });
}

std::string Dump(const OrderedJson& json, const fs::path& xmlFile) {
    try {
        return json.dump(2, ' ', false, OrderedJson::error_handler_t::strict) + "\n";
    } catch (const OrderedJson::type_error& e) {
        throw BadInput(xmlFile,
                       std::string("holds a text that is not valid UTF-8 (") + e.what() + ")");
    }
}

int Run(std::ostream& err, const std::function<int()>& command) {
    try {
        return command();
    } catch (const BadInput& e) {
        err << e.what() << "\n";
        return XmlCommands::kBadInput;
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return XmlCommands::kFailure;
    }
}

// The UI text holder, typed, with its JSON.
struct UiContent {
    JsonDocument doc;
    std::optional<std::string> path;
    game::UILocalizationData table;
};

UiContent ReadUiContent(const XmlCommandSettings& settings) {
    UiContent ui{
        ReadJsonDocument(AssetFile(settings, XmlCommands::kUiAsset), "UILocalzationHolder"),
        std::nullopt,
        {}};
    ui.path = ReadField<std::optional<std::string>>(ui.doc, "path");
    ui.table = ReadField<game::UILocalizationData>(ui.doc, "uiTextLocalization");
    return ui;
}

struct Stage {
    std::string name;  // the stage's data asset, as the stage table names it
    JsonDocument doc;
    game::StageTextData texts;
};

// The stage holder's folder and the stages of its table, in table order.
struct StageContent {
    std::optional<std::string> path;
    std::vector<Stage> stages;
};

StageContent ReadStageContent(const XmlCommandSettings& settings) {
    StageContent content;
    const JsonDocument holder = ReadJsonDocument(AssetFile(settings, XmlCommands::kStageAsset),
                                                 "AllStageLocalizationHolder");
    content.path = ReadField<std::optional<std::string>>(holder, "path");
    const auto tableName = ReadField<std::optional<std::string>>(holder, "StageTable");
    if (!tableName) {
        throw BadInput(holder.file, "field \"StageTable\": the holder names no stage table");
    }
    const JsonDocument table = ReadJsonDocument(AssetFile(settings, *tableName), "StageTable");
    const auto names = ReadField<std::vector<std::optional<std::string>>>(table, "stageDatas");
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i]) {
            throw BadInput(table.file, "field \"stageDatas[" + std::to_string(i) +
                                           "]\": every entry must name a stage");
        }
        Stage stage{*names[i], ReadJsonDocument(AssetFile(settings, *names[i]), "StageData"), {}};
        stage.texts.stageName = ReadField<game::LocalizedString>(stage.doc, "stageName");
        stage.texts.clearScript = ReadField<game::LocalizedString>(stage.doc, "clearScript");
        content.stages.push_back(std::move(stage));
    }
    return content;
}

// Each stage record of the export carries the name of its stage's data asset in this attribute,
// so that the import gives every stage its own texts even after the table was reordered.
constexpr std::string_view kStageAttribute = "asset";
constexpr std::string_view kStageRecordTag = "<StageTextData>";

std::string EscapeAttribute(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The export's XML with the asset attribute on each stage record, in table order. The records'
// start tags are the only places where the tag's text appears: a text writes '<' as "&lt;".
std::string WithStageNames(const std::string& xml, const StageContent& content) {
    if (xml.empty()) {
        return xml;
    }
    std::string out;
    std::size_t from = 0;
    for (const Stage& stage : content.stages) {
        const std::size_t at = xml.find(kStageRecordTag, from);
        if (at == std::string::npos) {
            throw std::runtime_error("the stage export holds fewer records than the stage table");
        }
        out.append(xml, from, at - from);
        out += "<StageTextData " + std::string(kStageAttribute) + "=\"" +
               EscapeAttribute(stage.name) + "\">";
        from = at + kStageRecordTag.size();
    }
    out.append(xml, from, std::string::npos);
    return out;
}

// The asset name on each stage record of an export, in file order, with the record's line;
// a record without one cannot be matched to a stage.
std::vector<std::pair<std::string, std::size_t>> StageNamesOf(const fs::path& file,
                                                              std::string_view xml) {
    pugi::xml_document document;
    pugi::xml_node root;
    try {
        root = services::XmlSerializer::Parse(document, xml, "XmlPack");
    } catch (const services::XmlError& e) {
        throw BadInput(file, e.line(), e.detail());
    }
    const auto lineOf = [&](pugi::xml_node node) {
        const auto end = std::min(
            xml.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, node.offset_debug())));
        return 1 + static_cast<std::size_t>(std::count(
                       xml.begin(), xml.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    };
    std::vector<std::pair<std::string, std::size_t>> names;
    for (const pugi::xml_node record : root.child("datas").children("StageTextData")) {
        const pugi::xml_attribute attribute =
            record.attribute(std::string(kStageAttribute).c_str());
        const engine::Result<std::string> name =
            attribute ? services::XmlLeafText::ExpandReferences(attribute.value())
                      : engine::Error("no attribute");
        if (!name) {
            throw BadInput(file, lineOf(record),
                           attribute ? "malformed XML: " + name.error()
                                     : "stage record " + std::to_string(names.size()) + " has no " +
                                           std::string(kStageAttribute) +
                                           " attribute naming its stage, so it cannot be matched "
                                           "to a stage (run export-stages again and copy the "
                                           "translations into the new file)");
        }
        names.emplace_back(*name, lineOf(record));
    }
    return names;
}

// The stages' texts as the export writes them.
game::XmlPack TextsOf(const StageContent& content) {
    game::XmlPack pack;
    for (const Stage& stage : content.stages) {
        pack.datas.push_back(stage.texts);
    }
    return pack;
}

}  // namespace

int XmlCommands::ExportUi(const XmlCommandSettings& settings, std::ostream& out,
                          std::ostream& err) {
    return Run(err, [&] {
        RecoverImport(settings, out);
        ApplySettings(settings);
        const UiContent ui = ReadUiContent(settings);
        Export(XMLConverter::ConvertStructToXml(ui.table), ui.path, game::UILocalzationHolder::key);
        out << "exported " << ui.table.localzationBindings.size() << " UI texts to "
            << engine::PathToUtf8(
                   XMLConverter::ExportFile(ui.path.value_or(""), game::UILocalzationHolder::key))
            << "\n";
        return kOk;
    });
}

int XmlCommands::ImportUi(const XmlCommandSettings& settings, std::ostream& out,
                          std::ostream& err) {
    return Run(err, [&] {
        RecoverImport(settings, out);
        ApplySettings(settings);
        UiContent ui = ReadUiContent(settings);
        const fs::path xmlFile =
            XMLConverter::ExportFile(ui.path.value_or(""), game::UILocalzationHolder::key);
        const auto imported = ReadExport(xmlFile, "export-ui", ui.table);

        const auto& now = ui.table.localzationBindings;
        const auto& back = imported.localzationBindings;
        if (back.size() != now.size()) {
            throw BadInput(xmlFile, "holds " + std::to_string(back.size()) +
                                        " bindings, but the UI text table has " +
                                        std::to_string(now.size()));
        }
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (back[i].key != now[i].key) {
                throw BadInput(xmlFile, "binding " + std::to_string(i) + " has the key \"" +
                                            back[i].key.value_or("") +
                                            "\", but the UI text table's has \"" +
                                            now[i].key.value_or("") + "\"");
            }
        }

        OrderedJson updated = ui.doc.ordered;
        if (!now.empty()) {
            OrderedJson& bindings = updated["uiTextLocalization"]["localzationBindings"];
            for (std::size_t i = 0; i < now.size(); ++i) {
                UpdateLocalizedString(bindings[i]["text"], back[i].text);
            }
        }
        if (updated == ui.doc.ordered) {
            out << "no changes: " << engine::PathToUtf8(ui.doc.file)
                << " already holds these texts\n";
            return kOk;
        }
        Done(engine::ReplaceFile(ui.doc.file, Dump(updated, xmlFile)));
        out << "imported " << now.size() << " UI texts into " << engine::PathToUtf8(ui.doc.file)
            << "\n";
        return kOk;
    });
}

int XmlCommands::ExportStages(const XmlCommandSettings& settings, std::ostream& out,
                              std::ostream& err) {
    return Run(err, [&] {
        RecoverImport(settings, out);
        ApplySettings(settings);
        const StageContent content = ReadStageContent(settings);
        const game::XmlPack pack = TextsOf(content);
        Export(WithStageNames(XMLConverter::ConvertStructToXml(pack), content), content.path,
               game::AllStageLocalizationHolder::key);
        out << "exported the texts of " << pack.datas.size() << " stages to "
            << engine::PathToUtf8(XMLConverter::ExportFile(content.path.value_or(""),
                                                           game::AllStageLocalizationHolder::key))
            << "\n";
        return kOk;
    });
}

int XmlCommands::ImportStages(const XmlCommandSettings& settings, std::ostream& out,
                              std::ostream& err) {
    return Run(err, [&] {
        RecoverImport(settings, out);
        ApplySettings(settings);
        StageContent content = ReadStageContent(settings);
        const fs::path xmlFile = XMLConverter::ExportFile(content.path.value_or(""),
                                                          game::AllStageLocalizationHolder::key);
        // Read against the texts in file order of the stages the records name, so that a text
        // left out is still caught; the records are matched to stages by name below.
        const std::vector<std::pair<std::string, std::size_t>> recordNames =
            StageNamesOf(xmlFile, ReadFile(xmlFile, " (run export-stages first)"));
        std::map<std::string, std::size_t> stageByName;
        for (std::size_t i = 0; i < content.stages.size(); ++i) {
            stageByName.emplace(content.stages[i].name, i);
        }
        game::XmlPack current;
        for (const auto& [name, line] : recordNames) {
            const auto found = stageByName.find(name);
            if (found == stageByName.end()) {
                throw BadInput(
                    xmlFile, line,
                    "the stage record names \"" + name + "\", which the stage table does not list");
            }
            current.datas.push_back(content.stages[found->second].texts);
        }
        const auto imported = ReadExport(xmlFile, "export-stages", current, {kStageAttribute});
        if (imported.datas.size() != content.stages.size() ||
            recordNames.size() != imported.datas.size()) {
            throw BadInput(xmlFile, "holds the texts of " + std::to_string(imported.datas.size()) +
                                        " stages, but the stage table has " +
                                        std::to_string(content.stages.size()));
        }

        // Each stage's texts: those of the record that names it. A stage listed twice in the
        // table is one file, and every record naming it must agree.
        std::map<std::string, std::size_t> recordOf;
        for (std::size_t r = 0; r < recordNames.size(); ++r) {
            const auto [first, isNew] = recordOf.emplace(recordNames[r].first, r);
            if (!isNew && !(imported.datas[first->second] == imported.datas[r])) {
                throw BadInput(xmlFile, recordNames[r].second,
                               "two stage records name \"" + recordNames[r].first +
                                   "\" but give it different texts");
            }
        }
        std::map<fs::path, std::pair<std::size_t, std::size_t>> firstEntry;  // stage, record
        std::vector<std::pair<fs::path, std::string>> changed;
        for (std::size_t i = 0; i < content.stages.size(); ++i) {
            Stage& stage = content.stages[i];
            const auto record = recordOf.find(stage.name);
            if (record == recordOf.end()) {
                throw BadInput(xmlFile, "holds no stage record for \"" + stage.name + "\" (stage " +
                                            std::to_string(i) + " of the stage table)");
            }
            const game::StageTextData& texts = imported.datas[record->second];
            const auto [first, isNew] =
                firstEntry.emplace(stage.doc.file, std::pair(i, record->second));
            if (!isNew) {
                if (!(imported.datas[first->second.second] == texts)) {
                    throw BadInput(xmlFile, "stages " + std::to_string(first->second.first) +
                                                " and " + std::to_string(i) +
                                                " are the same file " +
                                                engine::PathToUtf8(stage.doc.file) +
                                                " but are given different texts");
                }
                continue;
            }
            OrderedJson updated = stage.doc.ordered;
            UpdateLocalizedString(updated["stageName"], texts.stageName);
            UpdateLocalizedString(updated["clearScript"], texts.clearScript);
            if (updated != stage.doc.ordered) {
                changed.emplace_back(stage.doc.file, Dump(updated, xmlFile));
            }
        }
        if (changed.empty()) {
            out << "no changes: the stages already hold these texts\n";
            return kOk;
        }
        Done(engine::ReplaceFiles(changed, ImportJournal(settings)));
        out << "imported the texts of " << content.stages.size() << " stages; " << changed.size()
            << " stage files changed\n";
        return kOk;
    });
}

}  // namespace tools
