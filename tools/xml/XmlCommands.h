#pragma once

#include <filesystem>
#include <ostream>

namespace tools {

struct XmlCommandSettings {
    // The content folder: the one that holds Resources/.
    std::filesystem::path contentFolder = "content";
    // Where exports are written and read (<app data>/Resources/<path>/<file>.xml); empty: the
    // content folder.
    std::filesystem::path appDataFolder;
    // Where pictures would be saved (<working>/Assets/Resources); empty: the current folder.
    std::filesystem::path workingFolder;
};

// The translators' round trip: the UI text table (data asset "UILocalization") and the texts of
// every stage (data asset "모든 스테이지 일괄 번역" and the stages of its stage table) written
// as XML below the holder's folder, and read back into the content's JSON files. An import
// checks the whole file before it writes anything, and replaces each JSON file in one step, so
// bad XML leaves the content as it was. Each command returns the exit code: kOk, kBadInput
// (bad XML or content, explained on `err` with the file and, where known, the line) or
// kFailure (anything else, such as a file that cannot be written).
class XmlCommands {
public:
    static constexpr int kOk = 0;
    static constexpr int kFailure = 1;
    static constexpr int kBadInput = 2;

    static constexpr const char* kUiAsset = "UILocalization";
    static constexpr const char* kStageAsset = "모든 스테이지 일괄 번역";

    static int ExportUi(const XmlCommandSettings& settings, std::ostream& out, std::ostream& err);
    static int ImportUi(const XmlCommandSettings& settings, std::ostream& out, std::ostream& err);
    static int ExportStages(const XmlCommandSettings& settings, std::ostream& out,
                            std::ostream& err);
    static int ImportStages(const XmlCommandSettings& settings, std::ostream& out,
                            std::ostream& err);
};

}  // namespace tools
