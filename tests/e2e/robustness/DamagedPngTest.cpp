// The first stage's picture or mask damaged the ways storage damages files, played by the real
// program: a file that is cut or altered is refused at launch (status 2, the file named), and
// one that passes that check but cannot be decoded is never judged: the stage is not shown and
// the menu says why. Before, the launch read the header only, and a mask that then failed to
// decode read as transparent black, which matches the black answer: any tap cleared the stage.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DamagedPng.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::testing::DamagePng;
using engine::testing::PngDamage;
using engine::testing::TempDir;

// The bundled content as links to its files, but for `damaged`, which is written as `bytes`.
void LinkContentBut(const fs::path& to, const std::string& damaged, const std::string& bytes) {
    const fs::path from(HM_CONTENT_DIR);
    fs::create_directories(to);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else if (fs::relative(entry.path(), from) != damaged) {
            fs::create_symlink(entry.path(), target);
        }
    }
    TempDir::WriteFile(to / damaged, bytes);
}

struct DamagedRun {
    int status = -1;
    std::string out;
    std::string err;
};

DamagedRun RunOnContent(const fs::path& content, const fs::path& script, const fs::path& errFile) {
    std::string command;
    for (const std::string& word :
         {std::string(HM_PROGRAM), std::string("--headless"), std::string("--lang"),
          std::string("en"), std::string("--content"), content.string(), std::string("--script"),
          script.string()}) {
        command += "'";
        command += word;
        command += "' ";
    }
    command += "2>'";
    command += errFile.string();
    command += "'";
    DamagedRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.out.append(buffer, got);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = TempDir::ReadFile(errFile);
    return run;
}

// The start button opens stage 0; the tap goes where the mask is white (no event), after the
// opening talk would have closed; then the player must be on the menu.
constexpr const char* kDamagedPngScript =
    "ads banner nofill\n"
    "tap-object StartButton\n"
    "wait 0.5\n"
    "tap 540 300\n"
    "wait 1\n"
    "tap 30 1250\n"
    "wait 3\n"
    "expect scene MenuScene\n";
// ...told why.
constexpr const char* kToldWhyLine = "expect active StageLoadErrorUI _layer true\n";

struct PngDamageCase {
    PngDamage damage;
    // The check at launch sees it; otherwise only the decode does.
    bool refusedAtLaunch;
};

TEST(DamagedPngTest, ADamagedPictureOrMaskIsRefusedBeforeItCanJudgeATap) {
    const PngDamageCase cases[] = {
        {PngDamage::TruncatedPastHeader, true},
        {PngDamage::BadImageDataCrc, true},
        {PngDamage::EmptyImageData, true},
        {PngDamage::CorruptDeflate, false},
    };
    const TempDir dir("damaged-png");
    const fs::path script = dir / "play.hms";
    TempDir::WriteFile(script, std::string(kDamagedPngScript));
    const fs::path toldWhy = dir / "told-why.hms";
    std::string toldWhyText = kDamagedPngScript;
    toldWhyText += kToldWhyLine;
    TempDir::WriteFile(toldWhy, toldWhyText);
    for (const char* file :
         {"Resources/Stages/Stage01_mask.png", "Resources/Stages/Stage01_picture.png"}) {
        const std::string good = TempDir::ReadFile(fs::path(HM_CONTENT_DIR) / file);
        for (const PngDamageCase& c : cases) {
            SCOPED_TRACE(std::string(file) + ", " + engine::testing::DamageName(c.damage));
            const fs::path content = dir / "content";
            fs::remove_all(content);
            LinkContentBut(content, file, DamagePng(good, c.damage));
            const DamagedRun run = RunOnContent(content, script, dir / "err.txt");
            EXPECT_EQ(run.out.find("pref LastClearedStageIndex 0"), std::string::npos)
                << "the stage was cleared:\n"
                << run.out;
            if (c.refusedAtLaunch) {
                EXPECT_EQ(run.status, 2) << run.err << run.out;
                EXPECT_NE(run.err.find(fs::path(file).filename().string()), std::string::npos)
                    << run.err;
                EXPECT_EQ(run.out, "") << "nothing ran";
                continue;
            }
            EXPECT_EQ(run.status, 0) << run.err << run.out;
            EXPECT_NE(run.out.find("log error Stage 0 cannot be shown: "), std::string::npos)
                << run.out;
            EXPECT_NE(run.out.find(fs::path(file).filename().string()), std::string::npos)
                << run.out;
            EXPECT_NE(run.out.find("scene MenuScene"), run.out.rfind("scene MenuScene"))
                << "back to the menu:\n"
                << run.out;
            const DamagedRun told = RunOnContent(content, toldWhy, dir / "err.txt");
            EXPECT_EQ(told.status, 0) << told.err << told.out;
        }
    }
}

}  // namespace
}  // namespace game
