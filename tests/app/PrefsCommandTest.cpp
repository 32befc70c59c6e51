#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/PrefsStore.h"
#include "tests/app/MiniGame.h"

namespace app::testing {
namespace {

class PrefsCommandTest : public ::testing::Test {
protected:
    MiniGame::Run Prefs(std::vector<std::string> args) const {
        args.insert(args.begin(), "prefs");
        args.push_back("--data-dir");
        args.push_back(data_.string());
        return MiniGame::Program(args);
    }

    game::testing::TestContent folder_;
    std::filesystem::path data_ = folder_.root() / "prefs-data";
};

TEST_F(PrefsCommandTest, SetStoresNumbersAsNumbersAndListShowsTypesInKeyOrder) {
    const struct {
        std::vector<std::string> args;
        const char* listed;
    } cases[] = {
        {{"set", "LastClearedStageIndex", "-1"}, "LastClearedStageIndex int -1"},
        {{"set", "adCount", "7"}, "adCount int 7"},
        {{"set", "LastVersion", "1.11", "--string"}, "LastVersion string 1.11"},
        {{"set", "volume", "0.5"}, "volume float 0.5"},
        {{"set", "name", "거울 속"}, "name string 거울 속"},
        {{"set", "code", "12abc"}, "code string 12abc"},
        {{"set", "IsFirstPlay", "1"}, "IsFirstPlay int 1"},
    };
    for (const auto& c : cases) {
        const MiniGame::Run run = Prefs(c.args);
        EXPECT_EQ(run.status, 0) << c.args[1] << ": " << run.err;
        EXPECT_EQ(run.out, "");
    }
    const MiniGame::Run list = Prefs({"list"});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out,
              "IsFirstPlay int 1\n"
              "LastClearedStageIndex int -1\n"
              "LastVersion string 1.11\n"
              "adCount int 7\n"
              "code string 12abc\n"
              "name string 거울 속\n"
              "volume float 0.5\n");
}

TEST_F(PrefsCommandTest, GetPrintsTheValueAloneAndDeleteRemovesTheKey) {
    ASSERT_EQ(Prefs({"set", "LastPlayedStageIndex", "4"}).status, 0);
    const MiniGame::Run get = Prefs({"get", "LastPlayedStageIndex"});
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(get.out, "4\n");

    EXPECT_EQ(Prefs({"delete", "LastPlayedStageIndex"}).status, 0);
    const MiniGame::Run missing = Prefs({"get", "LastPlayedStageIndex"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("has no key \"LastPlayedStageIndex\""), std::string::npos)
        << missing.err;
    // Deleting what is not there is no error.
    EXPECT_EQ(Prefs({"delete", "LastPlayedStageIndex"}).status, 0);
}

TEST_F(PrefsCommandTest, ReadingAFolderWithoutAStoreCreatesNothing) {
    EXPECT_EQ(Prefs({"list"}).out, "");
    EXPECT_EQ(Prefs({"get", "IsFirstPlay"}).status, 1);
    EXPECT_EQ(Prefs({"delete", "IsFirstPlay"}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(data_));
}

TEST_F(PrefsCommandTest, BadRequestsAreRefusedWithStatusTwoAndNothingStored) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"set", "adCount", "99999999999"},
         "prefs set: 99999999999 does not fit a 32-bit integer (use --string to store it as "
         "text)"},
        {{"set", "adCount"}, "VALUE is required"},
        {{"get"}, "KEY is required"},
        {{"set", "", "1"}, "prefs: the key must not be empty"},
        {{"rename", "a", "b"}, "prefs: expected list, get KEY, set KEY VALUE or delete KEY"},
        {{}, "prefs: expected list, get KEY, set KEY VALUE or delete KEY"},
    };
    for (const auto& c : cases) {
        const MiniGame::Run run = Prefs(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_EQ(Prefs({"list"}).out, "");
}

}  // namespace
}  // namespace app::testing
