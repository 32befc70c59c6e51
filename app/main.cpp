#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/core/FrameProfiler.h"

int main(int argc, char** argv) {
    engine::FrameProfiler::MarkLaunch();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return app::Program::Run(args, std::cout, std::cerr);
}
