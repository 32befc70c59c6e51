#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "services/localization/StringTableData.h"
#include "tools/content/check/CheckReport.h"

namespace engine {
class Component;
class LogCapture;
}  // namespace engine

namespace content {

// A path as UTF-8 text.
[[nodiscard]] std::string PathText(const std::filesystem::path& path);

// Takes out of a screen's built components those of its template copies (objects of the layout
// file naming a "template"): their texts are checked with the template. A layout file that does
// not read leaves them all.
void DropTemplateCopies(const std::filesystem::path& layoutFile,
                        std::vector<engine::Component*>& components);

// What the parts of a content check share: the folder, the report, and what one part learns
// that a later one needs (the UI text keys and the string tables for the layout references).
class CheckContext {
public:
    CheckContext(std::filesystem::path dir, CheckReport& report);

    [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }
    [[nodiscard]] std::filesystem::path resources() const { return dir_ / "Resources"; }
    [[nodiscard]] std::filesystem::path layouts() const { return dir_ / "Layouts"; }
    [[nodiscard]] std::filesystem::path tablesDir() const { return dir_ / "StringTables"; }
    [[nodiscard]] CheckReport& report() { return report_; }

    // The file of a resource name as the game's loader finds it ("Stages/Stage01", ".json").
    [[nodiscard]] std::filesystem::path ResourcePath(const std::string& name,
                                                     const std::string& ext) const;
    // The same as text, for findings.
    [[nodiscard]] std::string ResourceFile(const std::string& name, const std::string& ext) const {
        return PathText(ResourcePath(name, ext));
    }
    // The resource name of a file below the Resources folder (UTF-8, '/'-separated, without
    // extension).
    [[nodiscard]] std::string ResourceName(const std::filesystem::path& file) const;
    // Errors and warnings the game's loaders logged, as findings.
    void ForwardLog(const engine::LogCapture& log);

    // Data assets under Resources by their "type", each a list of resource names in file order.
    std::map<std::string, std::vector<std::string>> dataAssets;

    // JSON files below Resources that do not parse; reported at the end unless a check that
    // loads them through the game's loader has named them already.
    std::vector<std::pair<std::string, std::string>> unreadableJson;  // file, error
    // Whether the stage table loaded (assets naming it fail with it otherwise).
    bool stageTableLoaded = false;
    // The number of stages it lists, once it has loaded.
    int stageCount = 0;

    // The UI text table's keys, once it has loaded.
    bool uiTableLoaded = false;
    std::string uiTableFile;
    std::set<std::string> uiKeys;

    // Pictures already decoded by a check (file paths), which the last pass skips.
    std::set<std::string> decodedFiles;

    // The string tables that loaded, by table name.
    std::map<std::string, services::StringTableData> stringTables;

private:
    std::filesystem::path dir_;
    CheckReport& report_;
};

}  // namespace content
