#include "engine/platform/ReplaceFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The names in the folder, so that a test sees every temporary or kept file left behind.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplaceFilesTest, ReplacesEveryFileAndLeavesNothingElse) {
    const TempDir dir("replace");
    TempDir::WriteFile(dir / "a.json", "old a");
    TempDir::WriteFile(dir / "b.json", "old b");
    const std::vector<std::pair<fs::path, std::string>> files = {
        {dir / "a.json", "new a"}, {dir / "b.json", "new b"}, {dir / "c.json", "new c"}};

    ReplaceFiles(files);

    EXPECT_EQ(TempDir::ReadFile(dir / "a.json"), "new a");
    EXPECT_EQ(TempDir::ReadFile(dir / "b.json"), "new b");
    EXPECT_EQ(TempDir::ReadFile(dir / "c.json"), "new c");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a.json", "b.json", "c.json"}));
}

// Each way the change can fail part-way: afterwards every file is as it was and nothing of the
// attempt is left in the folders.
TEST(ReplaceFilesTest, AFailurePartWayLeavesEveryFileAsItWas) {
    const struct {
        const char* what;
        const char* third;  // the third file's name; what is in its place makes it fail
        bool thirdIsAFolder;
    } cases[] = {
        // Its temporary cannot be written: nothing has been renamed yet.
        {"the third file's folder is missing", "missing/c.json", false},
        // The rename of the third fails after the first two were renamed: they are put back.
        {"a folder stands where the third file goes", "c.json", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir dir("replace");
        TempDir::WriteFile(dir / "a.json", "old a");
        if (c.thirdIsAFolder) {
            TempDir::WriteFile(dir / c.third / "inside", "a file in the folder");
        }
        const std::vector<std::string> before = Names(dir.path());
        const std::vector<std::pair<fs::path, std::string>> files = {
            {dir / "a.json", "new a"}, {dir / "b.json", "new b"}, {dir / c.third, "new c"}};

        EXPECT_THROW(ReplaceFiles(files), fs::filesystem_error);

        EXPECT_EQ(TempDir::ReadFile(dir / "a.json"), "old a");
        EXPECT_FALSE(fs::exists(dir / "b.json"));  // it was not there before
        EXPECT_EQ(Names(dir.path()), before);
    }
}

}  // namespace
}  // namespace engine
