// The first stage's picture or mask damaged the ways storage damages files, played by the real
// program: a file that is cut or altered is refused at launch (status 2, the file named), and
// one that passes that check but cannot be decoded is never judged: the stage is not shown and
// the menu says why. Before, the launch read the header only, and a mask that then failed to
// decode read as transparent black, which matches the black answer: any tap cleared the stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DamagedPng.h"
#include "tests/support/ProgramRun.h"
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

engine::testing::ProgramExit RunOnContent(const fs::path& content, const fs::path& script) {
    engine::testing::ProgramCall call;
    call.program = HM_PROGRAM;
    call.args = {"--headless",     "--lang",   "en",           "--content",
                 content.string(), "--script", script.string()};
    return engine::testing::RunProgram(call);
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
            const engine::testing::ProgramExit run = RunOnContent(content, script);
            EXPECT_EQ(run.out.find("pref LastClearedStageIndex 0"), std::string::npos)
                << "the stage was cleared:\n"
                << run.out;
            if (c.refusedAtLaunch) {
                EXPECT_EQ(run.status, 2) << run.Describe() << "\n" << run.out;
                EXPECT_NE(run.err.find(fs::path(file).filename().string()), std::string::npos)
                    << run.err;
                EXPECT_EQ(run.out, "") << "nothing ran";
                continue;
            }
            EXPECT_EQ(run.status, 0) << run.Describe() << "\n" << run.out;
            EXPECT_NE(run.out.find("log error Stage 0 cannot be shown: "), std::string::npos)
                << run.out;
            EXPECT_NE(run.out.find(fs::path(file).filename().string()), std::string::npos)
                << run.out;
            EXPECT_NE(run.out.find("scene MenuScene"), run.out.rfind("scene MenuScene"))
                << "back to the menu:\n"
                << run.out;
            const engine::testing::ProgramExit told = RunOnContent(content, toldWhy);
            EXPECT_EQ(told.status, 0) << told.Describe() << "\n" << told.out;
        }
    }
}

}  // namespace
}  // namespace game
