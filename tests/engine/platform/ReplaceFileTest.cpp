#include "engine/platform/ReplaceFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ChildProcess.h"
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

    const Result<> replaced = ReplaceFiles(files, dir / "journal");
    ASSERT_TRUE(replaced) << replaced.error();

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

        const Result<> replaced = ReplaceFiles(files, dir / "journal");
        ASSERT_FALSE(replaced);
        // The error names the file that stopped the change and keeps the system's reason.
        EXPECT_NE(replaced.error().find("c.json"), std::string::npos) << replaced.error();
        EXPECT_TRUE(replaced.failure().code()) << replaced.error();

        EXPECT_EQ(TempDir::ReadFile(dir / "a.json"), "old a");
        EXPECT_FALSE(fs::exists(dir / "b.json"));  // it was not there before
        EXPECT_EQ(Names(dir.path()), before);
    }
}

// Every file below the folder with its bytes: what a kill must leave either all old or all new,
// with nothing else beside them.
std::vector<std::pair<std::string, std::string>> Tree(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.emplace_back(fs::relative(entry.path(), folder).string(),
                               TempDir::ReadFile(entry.path()));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The process is killed at each step of the change in turn (a child that ends at once, as a
// kill -9 would leave it); the next run's recovery then leaves every file old or every file
// new, and no temporary, kept file or journal behind.
TEST(ReplaceFilesTest, AKillAtAnyStepIsRecoveredAllOldOrAllNew) {
    using Files = std::vector<std::pair<std::string, std::string>>;
    const Files before = {{"a/one.json", "old 1"}, {"b/two.json", "old 2"}};
    const Files after = {
        {"a/one.json", "new 1"}, {"b/three.json", "new 3"}, {"b/two.json", "new 2"}};
    bool sawOld = false;
    bool sawNew = false;
    for (int killAt = 0; killAt < 20; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        const TempDir dir("replace-kill");
        const fs::path content = dir / "content";
        TempDir::WriteFile(content / "a" / "one.json", "old 1");
        TempDir::WriteFile(content / "b" / "two.json", "old 2");
        const fs::path journal = dir / "journal";
        const std::vector<std::pair<fs::path, std::string>> files = {
            {content / "a" / "one.json", "new 1"},
            {content / "b" / "two.json", "new 2"},
            {content / "b" / "three.json", "new 3"}};

        const testing::ChildResult child = testing::RunInChild([&] {
            SetReplaceStepHookForTesting([killAt](int step) {
                if (step == killAt) {
                    ::_exit(0);
                }
            });
            return std::string(ReplaceFiles(files, journal) ? "finished" : "refused");
        });
        ASSERT_TRUE(child.exited) << child.Describe();

        const Result<std::string> recovered = RecoverReplace(journal);
        ASSERT_TRUE(recovered) << recovered.error();

        const Files now = Tree(content);
        EXPECT_TRUE(now == before || now == after) << ::testing::PrintToString(now);
        EXPECT_FALSE(fs::exists(journal));
        sawOld = sawOld || now == before;
        sawNew = sawNew || now == after;
    }
    // Kills came both before and after the point where the change is decided.
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

// A rename that fails after others were done puts the old files back; a kill on the way back
// is undone by the next run as well.
TEST(ReplaceFilesTest, AKillWhileAFailedChangeIsUndoneLeavesEveryFileOld) {
    using Files = std::vector<std::pair<std::string, std::string>>;
    for (int killAt = 0; killAt < 20; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        const TempDir dir("replace-undo");
        const fs::path content = dir / "content";
        TempDir::WriteFile(content / "a.json", "old a");
        TempDir::WriteFile(content / "c.json" / "inside", "a folder where c.json goes");
        const Files before = Tree(content);
        const fs::path journal = dir / "journal";
        const std::vector<std::pair<fs::path, std::string>> files = {{content / "a.json", "new a"},
                                                                     {content / "b.json", "new b"},
                                                                     {content / "c.json", "new c"}};

        const testing::ChildResult child = testing::RunInChild([&] {
            SetReplaceStepHookForTesting([killAt](int step) {
                if (step == killAt) {
                    ::_exit(0);
                }
            });
            return std::string(ReplaceFiles(files, journal) ? "replaced" : "refused");
        });
        ASSERT_TRUE(child.exited) << child.Describe();
        EXPECT_NE(child.output, "replaced");

        const Result<std::string> recovered = RecoverReplace(journal);
        ASSERT_TRUE(recovered) << recovered.error();

        EXPECT_EQ(Tree(content), before);
        EXPECT_FALSE(fs::exists(journal));
    }
}

TEST(ReplaceFilesTest, RecoveryWithoutAJournalDoesNothing) {
    const TempDir dir("replace");
    TempDir::WriteFile(dir / "a.json", "a");
    const Result<std::string> recovered = RecoverReplace(dir / "journal");
    ASSERT_TRUE(recovered) << recovered.error();
    EXPECT_EQ(*recovered, "");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a.json"}));
}

}  // namespace
}  // namespace engine
