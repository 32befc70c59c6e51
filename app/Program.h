#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunResult.h"

namespace app {

// The hollowmere program: reads the command line and runs the prefs command, a headless run
// (a script, the autoplay or a number of frames) or the window. Returns the exit status.
class Program {
public:
    // `args` without the program's own name. The transcript and help go to `out`, messages to
    // `err`.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    static RunResult RunHeadless(const ProgramOptions& options, std::ostream& out);
    static RunResult RunWindowed(const ProgramOptions& options);
};

}  // namespace app
