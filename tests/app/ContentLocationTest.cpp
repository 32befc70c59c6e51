#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ContentLocation.h"
#include "tests/support/TempDir.h"

namespace app::testing {
namespace {

using engine::testing::TempDir;

// A tree with an installed layout (P/games/hollowmere, P/share/games/hollowmere) and a build
// tree's content folder beside it; each case makes the folders it names.
TEST(ContentLocationTest, InstalledTreeFirstThenBuildTreeElseAnErrorNamingBoth) {
    const struct {
        const char* name;
        bool installed;            // P/share/games/hollowmere/Resources exists
        bool installedEmpty;       // P/share/games/hollowmere exists without Resources
        bool buildTree;            // src/content/Resources exists
        const char* expectFolder;  // relative to the temp folder; "" for none
    } cases[] = {
        {"installed only", true, false, false, "P/share/games/hollowmere"},
        {"both: the installed tree wins", true, false, true, "P/share/games/hollowmere"},
        {"build tree only", false, false, true, "src/content"},
        {"an installed folder without content is passed over", false, true, true, "src/content"},
        {"neither", false, false, false, ""},
        {"an empty installed folder and nothing else", false, true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir("content-location");
        const std::filesystem::path program = dir / "P/games/hollowmere";
        TempDir::WriteFile(program, "not run");
        if (c.installed) {
            std::filesystem::create_directories(dir / "P/share/games/hollowmere/Resources");
        }
        if (c.installedEmpty) {
            std::filesystem::create_directories(dir / "P/share/games/hollowmere");
        }
        if (c.buildTree) {
            std::filesystem::create_directories(dir / "src/content/Resources");
        }
        const ContentLocation::Found found = ContentLocation::Find(program, dir / "src/content");
        if (*c.expectFolder != '\0') {
            ASSERT_TRUE(found.folder.has_value()) << found.Error();
            EXPECT_EQ(*found.folder, (dir / c.expectFolder).lexically_normal());
            EXPECT_EQ(found.Error(), "");
        } else {
            EXPECT_FALSE(found.folder.has_value());
            const std::string error = found.Error();
            EXPECT_NE(
                error.find((dir / "P/share/games/hollowmere").string() + " (beside the program)"),
                std::string::npos)
                << error;
            EXPECT_NE(error.find((dir / "src/content").string() + " (the build's source tree)"),
                      std::string::npos)
                << error;
            EXPECT_NE(error.find("--content DIR"), std::string::npos) << error;
        }
    }
}

TEST(ContentLocationTest, UnknownProgramPathAndNoBuildTreeSayWhy) {
    const ContentLocation::Found found = ContentLocation::Find({}, {});
    EXPECT_FALSE(found.folder.has_value());
    EXPECT_EQ(found.Error(),
              "no content folder found; looked in no folder beside the program (its own path is "
              "unknown) (give --content DIR)");
}

TEST(ContentLocationTest, ThisProgramIsFoundThroughProc) {
    const std::filesystem::path program = ContentLocation::ProgramFile();
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(program)) << program;
    EXPECT_EQ(program.filename(), "hm_app_tests");
}

}  // namespace
}  // namespace app::testing
