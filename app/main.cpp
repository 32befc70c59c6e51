#include <malloc.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/core/FrameProfiler.h"

int main(int argc, char** argv) {
    engine::FrameProfiler::MarkLaunch();
#ifdef __GLIBC__
    // Pictures and masks decode into buffers of megabytes, on the texture worker as well as on
    // the main thread. Mapped whole, each goes back to the system when its stage lets it go,
    // rather than staying in the heap of whichever thread made it.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // Past a file size limit (ulimit -f) a write must fail with EFBIG, which the prefs store and
    // the log handle, rather than end the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return app::Program::Run(args, std::cout, std::cerr);
}
