#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) {
    // Past a file size limit (ulimit -f) a write must fail with EFBIG, which the prefs store and
    // the log handle, rather than end the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return app::Program::Run(args, std::cout, std::cerr);
}
