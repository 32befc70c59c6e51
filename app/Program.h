#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessSession.h"
#include "app/RunResult.h"

namespace app {

// The hollowmere program: reads the command line and runs the prefs command, a headless run
// (a script, the autoplay or a number of frames) or the window (played, or the autoplay).
// Returns the exit status. With --frame-stats the frame times follow on `err` at the end.
class Program {
public:
    // `args` without the program's own name. The transcript and help go to `out`, messages to
    // `err`.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    static RunResult RunHeadless(const ProgramOptions& options, std::ostream& out);
    static RunResult RunWindowed(const ProgramOptions& options, std::ostream& out);

private:
    // What a headless session (or the autoplay in the window) takes of the command line.
    static HeadlessOptions SessionOptions(const ProgramOptions& options);
};

}  // namespace app
