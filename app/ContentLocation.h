#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Where the game's content folder is when the command line does not name one. An installed
// game keeps it at ../share/games/hollowmere beside the folder of the program (P/games/hollowmere
// and P/share/games/hollowmere, as Debian lays out games), so an unpacked or moved tree works
// wherever it is; a program run from its build tree falls back to the source tree's content/,
// whose path the build gives.
class ContentLocation {
public:
    struct Found {
        std::optional<std::filesystem::path> folder;
        // Every place looked in, in order, each with what it is.
        std::vector<std::string> looked;
        // The error for the user when nothing was found; empty when `folder` is set.
        [[nodiscard]] std::string Error() const;
    };

    // The first of the places below that is a content folder (one that holds Resources/):
    // beside `program` (the running program's own file), then `buildTree` when it is not empty.
    [[nodiscard]] static Found Find(const std::filesystem::path& program,
                                    const std::filesystem::path& buildTree);

    // Find() for this process: its program read from /proc/self/exe, and the source tree's
    // content folder of this build.
    [[nodiscard]] static Found FindForThisProgram();

    // The running program's file, or an empty path where the system does not say.
    [[nodiscard]] static std::filesystem::path ProgramFile();

    // The content folder relative to the program's folder in an installed tree.
    static constexpr const char* kInstalledRelative = "../share/games/hollowmere";
};

}  // namespace app
