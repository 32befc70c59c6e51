#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/PrefsCommand.h"

namespace app {

// Everything the command line asks for, checked.
struct ProgramOptions {
    // Given by --content, else found by ContentLocation (empty for `prefs`).
    std::filesystem::path contentDir;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> language;
    std::optional<std::uint32_t> seed;
    bool headless = false;
    std::optional<std::uint64_t> frames;
    double step = 1.0 / 60.0;
    std::optional<std::filesystem::path> script;
    std::optional<int> autoplay;
    std::optional<std::filesystem::path> screenshotDir;
    // Frame times at the end of the run (on standard error).
    bool frameStats = false;
    // Set for `hollowmere prefs ...`.
    std::optional<PrefsCommand::Request> prefs;
};

// Reads the command line with CLI11. Help and the version are printed to `out`; every error
// names the option and what is wrong with it.
class CommandLine {
public:
    struct Parsed {
        ProgramOptions options;
        // Set when the program is done already: help or version printed (0), or a bad command
        // line reported (2).
        std::optional<int> exitStatus;
    };

    // `args` without the program's own name.
    [[nodiscard]] static Parsed Parse(const std::vector<std::string>& args, std::ostream& out,
                                      std::ostream& err);
};

}  // namespace app
