#include "app/ContentLocation.h"

#include <system_error>

#ifndef HM_DEFAULT_CONTENT_DIR
#define HM_DEFAULT_CONTENT_DIR ""
#endif

namespace app {
namespace {

bool IsContentFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder / "Resources", ec);
}

}  // namespace

std::string ContentLocation::Found::Error() const {
    if (folder) {
        return {};
    }
    std::string message = "no content folder found; looked in ";
    for (std::size_t i = 0; i < looked.size(); ++i) {
        if (i > 0) {
            message += i + 1 == looked.size() ? " and " : ", ";
        }
        message += looked[i];
    }
    return message + " (give --content DIR)";
}

ContentLocation::Found ContentLocation::Find(const std::filesystem::path& program,
                                             const std::filesystem::path& buildTree) {
    Found found;
    if (!program.empty()) {
        const std::filesystem::path installed =
            (program.parent_path() / kInstalledRelative).lexically_normal();
        found.looked.push_back(installed.string() + " (beside the program)");
        if (IsContentFolder(installed)) {
            found.folder = installed;
            return found;
        }
    } else {
        found.looked.emplace_back("no folder beside the program (its own path is unknown)");
    }
    if (!buildTree.empty()) {
        found.looked.push_back(buildTree.string() + " (the build's source tree)");
        if (IsContentFolder(buildTree)) {
            found.folder = buildTree;
        }
    }
    return found;
}

ContentLocation::Found ContentLocation::FindForThisProgram() {
    return Find(ProgramFile(), HM_DEFAULT_CONTENT_DIR);
}

std::filesystem::path ContentLocation::ProgramFile() {
    std::error_code ec;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    return file;
}

}  // namespace app
