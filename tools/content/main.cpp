// hollowmere-content: writes the bundled stage pictures, masks, interface pictures and
// sounds from a seed, and checks a content folder before it ships.
#include <CLI/CLI.hpp>

#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <thread>

#include "engine/base/Log.h"
#include "tools/content/AppIcon.h"
#include "tools/content/ContentGenerator.h"
#include "tools/content/check/ContentChecker.h"

// Only the command line set-up, before the try below, can throw (out of memory).
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    CLI::App app{"Generates and checks Hollowmere's content"};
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

    CLI::App* check = app.add_subcommand(
        "check",
        "Check a content folder: stages, masks, texts in every language, layouts. Prints one "
        "line per problem; exits 0 without errors, 1 with errors");
    std::string checkDir;
    check->add_option("DIR", checkDir, "Content folder, e.g. content")->required();

    CLI::App* sheets = app.add_subcommand(
        "sheets",
        "Draw each stage from the seed with the outline of its answer region over the picture "
        "and the mask, as OUT/StageNN_answer.png, for checking answers against their stories; "
        "the English clear script comes from DIR");
    std::string sheetsDir;
    std::string sheetsOut;
    std::uint64_t sheetsSeed = 1;
    int sheetsStage = 0;
    sheets->add_option("DIR", sheetsDir, "Content folder, e.g. content")->required();
    sheets->add_option("--out", sheetsOut, "Folder for the sheets, e.g. build/answer-sheets")
        ->required();
    sheets->add_option("--seed", sheetsSeed, "Seed the stages are drawn from (as for generate)");
    sheets->add_option("--stage", sheetsStage, "Only this stage (1-based)")
        ->check(CLI::Range(1, content::ContentGenerator::StageCount()));

    CLI::App* webIcons = app.add_subcommand(
        "web-icons",
        "Draw the browser page's app icons (192 and 512 px, and a maskable 512 px one) from a "
        "stage picture into OUT");
    std::string webIconsOut;
    std::uint64_t webIconsSeed = 1;
    int webIconsStage = 1;
    webIcons->add_option("OUT", webIconsOut, "Folder for the icons, e.g. build/web")->required();
    webIcons->add_option("--seed", webIconsSeed, "Seed the stage is drawn from (as for generate)");
    webIcons->add_option("--stage", webIconsStage, "The stage whose picture they show (1-based)")
        ->check(CLI::Range(1, content::ContentGenerator::StageCount()));

    CLI::App* icons = app.add_subcommand(
        "icons",
        "Write the application icon, cut from the menu's background, as an icon theme: "
        "OUT/hicolor/NxN/apps/NAME.png at 48, 64, 128, 256 and 512 px");
    std::string iconsOut;
    std::string iconsName = "hollowmere";
    std::uint64_t iconsSeed = 1;
    icons->add_option("--out", iconsOut, "Folder for the theme, e.g. build/icons")->required();
    icons->add_option("--name", iconsName, "The icon's name (the desktop entry's Icon=)");
    icons->add_option("--seed", iconsSeed, "Seed the menu background is drawn from");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help is not an error; every other parse failure is a bad argument.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    if (check->parsed()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(checkDir, ec)) {
            std::cerr << "hollowmere-content check: " << checkDir << " is not a folder\n";
            return 2;
        }
        // The game's loaders log what they find; the checker reports it as findings instead.
        engine::Log::SetConsoleEnabled(false);
        const content::CheckReport report = content::ContentChecker(checkDir).Run();
        report.Print(std::cout);
        return report.ExitCode();
    }

    if (icons->parsed()) {
        try {
            // The generator writes nothing here: it only draws the menu background.
            const content::ContentGenerator generator(iconsOut, iconsSeed);
            const content::AppIcon icon(generator.DrawUiSprite("MenuBackground"));
            for (const auto& file : icon.WriteTheme(iconsOut, iconsName)) {
                std::cout << file.string() << "\n";
            }
        } catch (const std::exception& e) {
            std::cerr << "hollowmere-content icons: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }

    if (sheets->parsed()) {
        try {
            const content::ContentGenerator generator(sheetsDir, sheetsSeed);
            const int first = sheetsStage == 0 ? 1 : sheetsStage;
            const int last =
                sheetsStage == 0 ? content::ContentGenerator::StageCount() : sheetsStage;
            for (int i = first; i <= last; ++i) {
                const content::AnswerSheetRecord sheet = generator.WriteAnswerSheet(i, sheetsOut);
                const auto& box = sheet.mask.answerBox;
                std::cout << sheet.file.string() << ": " << sheet.answer << "; answer x " << box.x0
                          << ".." << box.x1 - 1 << ", y " << box.y0 << ".." << box.y1 - 1
                          << " (from the bottom), " << sheet.mask.answerPixels << " pixels\n"
                          << "  clear script: " << sheet.clearScript << "\n";
            }
        } catch (const std::exception& e) {
            std::cerr << "hollowmere-content sheets: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }

    if (webIcons->parsed()) {
        try {
            const content::RenderedStage stage =
                content::ContentGenerator::RenderStage(webIconsStage, webIconsSeed);
            for (const auto& file : content::WriteWebIcons(stage.art->Picture(), webIconsOut)) {
                std::cout << "wrote " << file.string() << "\n";
            }
        } catch (const std::exception& e) {
            std::cerr << "hollowmere-content web-icons: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }

    try {
        const auto start = std::chrono::steady_clock::now();
        const content::ContentGenerator generator(dir, seed);
        const auto stages = generator.GenerateAll(jobs);
        const auto seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Only the count: where the answers lie is for `sheets`, not for everyone who builds.
        std::cout << "wrote " << stages.size() << " stages, interface pictures and sounds to "
                  << generator.ResourcesDir().string() << " in " << seconds << " s\n";
    } catch (const std::exception& e) {
        std::cerr << "hollowmere-content: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
