#include "services/localization/StringTableData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Quoted.h"

namespace services {
namespace {

using engine::Quoted;

bool IsKnown(const std::vector<LocaleId>& locales, std::string_view code) {
    return std::any_of(locales.begin(), locales.end(),
                       [code](const LocaleId& l) { return l.code() == code; });
}

}  // namespace

std::optional<StringTableData> StringTableData::Load(const std::string& name,
                                                     const std::filesystem::path& file,
                                                     const std::vector<LocaleId>& locales) {
    const std::string where = file.string();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        engine::Log::Error("String table " + Quoted(name) + " is missing: " + where +
                           " does not exist");
        return std::nullopt;
    }
    const engine::Result<nlohmann::json> read = engine::ReadJsonFile(file);
    if (!read) {
        engine::Log::Error("String table " + Quoted(name) + ": " + read.error());
        return std::nullopt;
    }
    const nlohmann::json& root = *read;
    if (!root.is_object()) {
        engine::Log::Error(where + ": a string table is a JSON object, found " +
                           std::string(root.type_name()));
        return std::nullopt;
    }
    const auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_object()) {
        engine::Log::Error(where + ": a string table needs an object \"entries\"" +
                           (entries == root.end()
                                ? std::string()
                                : ", found " + std::string(entries->type_name())));
        return std::nullopt;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != "entries") {
            engine::Log::Error(where + ": unknown key " + Quoted(it.key()) + " (ignored)");
        }
    }

    StringTableData table;
    table.name_ = name;
    table.file_ = file;
    for (auto entry = entries->begin(); entry != entries->end(); ++entry) {
        const std::string prefix = where + ": entry " + Quoted(entry.key());
        if (!entry->is_object()) {
            engine::Log::Error(prefix + ": expected an object of texts by locale, found " +
                               std::string(entry->type_name()) + " (entry skipped)");
            continue;
        }
        Texts texts;
        for (auto text = entry->begin(); text != entry->end(); ++text) {
            if (!IsKnown(locales, text.key())) {
                engine::Log::Error(prefix + ": " + Quoted(text.key()) +
                                   " is not an available locale (text ignored)");
                continue;
            }
            if (text->is_null()) {
                continue;  // absent for this locale
            }
            if (!text->is_string()) {
                engine::Log::Error(prefix + ", locale " + Quoted(text.key()) +
                                   ": expected a text, found " + std::string(text->type_name()) +
                                   " (text ignored)");
                continue;
            }
            texts.emplace(text.key(), text->get<std::string>());
        }
        table.entries_.emplace(entry.key(), std::move(texts));
    }
    return table;
}

const std::string* StringTableData::Find(std::string_view entry,
                                         std::string_view localeCode) const {
    const auto e = entries_.find(entry);
    if (e == entries_.end()) {
        return nullptr;
    }
    const auto t = e->second.find(localeCode);
    return t == e->second.end() ? nullptr : &t->second;
}

bool StringTableData::HasEntry(std::string_view entry) const {
    return entries_.find(entry) != entries_.end();
}

}  // namespace services
