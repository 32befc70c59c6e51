// hollowmere-content: writes the bundled stage pictures, masks, interface pictures and
// sounds from a seed.
#include <CLI/CLI.hpp>

#include <chrono>
#include <exception>
#include <iostream>
#include <thread>

#include "tools/content/ContentGenerator.h"

// Only the command line set-up, before the try below, can throw (out of memory).
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    CLI::App app{"Generates Hollowmere's bundled content"};
    app.require_subcommand(1);

    CLI::App* generate =
        app.add_subcommand("generate",
                           "Write stages, interface pictures, sounds and the manifest "
                           "under DIR/Resources");
    std::string dir;
    std::uint64_t seed = 1;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    generate->add_option("DIR", dir, "Content folder, e.g. content")->required();
    generate->add_option("--seed", seed,
                         "Seed of every random choice (the same seed gives the "
                         "same bytes)");
    generate->add_option("--jobs", jobs, "Threads to draw on")->check(CLI::Range(1, 256));

    CLI11_PARSE(app, argc, argv);

    try {
        const auto start = std::chrono::steady_clock::now();
        const content::ContentGenerator generator(dir, seed);
        const auto stages = generator.GenerateAll(jobs);
        const auto seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "wrote " << stages.size() << " stages, interface pictures and sounds to "
                  << generator.ResourcesDir().string() << " in " << seconds << " s\n";
        for (const auto& s : stages) {
            const auto& box = s.mask.answerBox;
            std::cout << "  " << s.picture.path << ": " << s.answer << " at x " << box.x0 << ".."
                      << box.x1 - 1 << ", y " << box.y0 << ".." << box.y1 - 1
                      << " (from the bottom), search ends at (" << s.mask.locatedX << ", "
                      << s.mask.locatedY << ")\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "hollowmere-content: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
