#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "engine/platform/PrefsStore.h"
#include "tests/app/MiniGame.h"
#include "tests/support/TempDir.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

// A second connection to a store file, as the running game or another program holds it.
class OtherConnection {
public:
    explicit OtherConnection(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK) << file;
    }
    ~OtherConnection() { sqlite3_close(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error != nullptr ? error : "");
        sqlite3_free(error);
    }

private:
    sqlite3* db_ = nullptr;
};

// Every entry below a folder: the size and a hash of each file's bytes, short enough to read
// when two differ.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string description = "folder";
        if (entry.is_regular_file()) {
            const std::string bytes = engine::testing::TempDir::ReadFile(entry.path());
            description = std::to_string(bytes.size()) + " bytes, hash " +
                          std::to_string(std::hash<std::string>{}(bytes));
        }
        contents[fs::relative(entry.path(), folder).string()] = description;
    }
    return contents;
}

class PrefsCommandTest : public ::testing::Test {
protected:
    MiniGame::Run Prefs(std::vector<std::string> args) const {
        args.insert(args.begin(), "prefs");
        return Program(std::move(args));
    }
    // The program with these arguments and --data-dir.
    MiniGame::Run Program(std::vector<std::string> args) const {
        args.push_back("--data-dir");
        args.push_back(data_.string());
        return MiniGame::Program(args);
    }
    [[nodiscard]] fs::path storeFile() const { return data_ / engine::PrefsStore::kFileName; }

    game::testing::TestContent folder_;
    fs::path data_ = folder_.root() / "prefs-data";
};

TEST_F(PrefsCommandTest, SetStoresNumbersAsNumbersAndListShowsTypesInKeyOrder) {
    const struct {
        std::vector<std::string> args;
        const char* listed;
    } cases[] = {
        {{"set", "LastClearedStageIndex", "-1"}, "LastClearedStageIndex int -1"},
        {{"set", "adCount", "7"}, "adCount int 7"},
        {{"set", "LastVersion", "1.11", "--string"}, "LastVersion string 1.11"},
        {{"set", "LastPlayedStageIndex", "-3"}, "LastPlayedStageIndex int -3"},
        {{"set", "big", "3.4e38"}, "big float 3.4e+38"},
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
              "LastPlayedStageIndex int -3\n"
              "LastVersion string 1.11\n"
              "adCount int 7\n"
              "big float 3.4e+38\n"
              "code string 12abc\n"
              "name string 거울 속\n"
              "volume float 0.5\n");
}

TEST_F(PrefsCommandTest, AGameKeyReadAsTextTakesANumberAsText) {
    ASSERT_EQ(Prefs({"set", "LastVersion", "1.11"}).status, 0);
    EXPECT_EQ(Prefs({"list"}).out, "LastVersion string 1.11\n");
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
    EXPECT_FALSE(fs::exists(data_));
}

TEST_F(PrefsCommandTest, BadRequestsAreRefusedWithStatusTwoAndNothingStored) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"set", "adCount", "99999999999"},
         "prefs set: 99999999999 does not fit a 32-bit integer (use --string to store it as "
         "text)"},
        {{"set", "volume", "3.4e39"},
         "prefs set: 3.4e39 is a number out of a float's range (use --string to store it as "
         "text)"},
        {{"set", "volume", "-1e-50"},
         "prefs set: -1e-50 is a number out of a float's range (use --string to store it as "
         "text)"},
        // The game's own keys take only the type the game reads them as.
        {{"set", "LastClearedStageIndex", "abc"},
         "prefs set: the game reads LastClearedStageIndex as a 32-bit integer; \"abc\" is not "
         "one"},
        {{"set", "IsFirstPlay", "0.5"},
         "prefs set: the game reads IsFirstPlay as a 32-bit integer; \"0.5\" is not one"},
        {{"set", "localeIndex", "1", "--string"},
         "prefs set: the game reads localeIndex as a 32-bit integer; --string would store text "
         "that it reads as 0"},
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

TEST_F(PrefsCommandTest, GameRunOptionsAreRefusedAndNothingIsStored) {
    const struct {
        std::vector<std::string> args;
        const char* option;
    } cases[] = {
        {{"--frames", "3", "prefs", "list"}, "--frames"},
        {{"--headless", "prefs", "list"}, "--headless"},
        {{"prefs", "get", "IsFirstPlay", "--seed", "4"}, "--seed"},
        {{"prefs", "set", "IsFirstPlay", "1", "--lang", "en"}, "--lang"},
        {{"--content", folder_.root().string(), "prefs", "set", "IsFirstPlay", "1"}, "--content"},
        {{"prefs", "delete", "IsFirstPlay", "--step", "0.5"}, "--step"},
        {{"prefs", "set", "IsFirstPlay", "1", "--screenshot-dir", folder_.root().string()},
         "--screenshot-dir"},
    };
    for (const auto& c : cases) {
        const MiniGame::Run run = Program(c.args);
        EXPECT_EQ(run.status, 2) << c.option;
        EXPECT_EQ(run.err.rfind(std::string("hollowmere: prefs takes only --data-dir: ") +
                                    c.option + " is for a game run\n",
                                0),
                  0u)
            << run.err;
        EXPECT_EQ(run.out, "") << c.option;
    }
    EXPECT_FALSE(fs::exists(data_));
}

TEST_F(PrefsCommandTest, AStoreThatCannotBeReadIsReportedAndItsFolderLeftAsItIs) {
    const struct {
        const char* what;
        std::function<void(const fs::path& file)> make;
        const char* reason;
    } cases[] = {
        {"random bytes",
         [](const fs::path& file) {
             std::mt19937 random(7);
             std::string bytes(5000, '\0');
             for (char& b : bytes) {
                 b = static_cast<char>(random() & 0xffu);
             }
             engine::testing::TempDir::WriteFile(file, bytes);
         },
         "file is not a database"},
        {"another program's database",
         [](const fs::path& file) {
             OtherConnection other(file);
             other.Exec("PRAGMA journal_mode=WAL");
             other.Exec("CREATE TABLE scores (name TEXT, points INTEGER)");
             other.Exec("INSERT INTO scores VALUES ('a', 1)");
         },
         "unexpected schema: it holds table \"scores\""},
        {"a folder in the store's place",
         [](const fs::path& file) { fs::create_directories(file / "inside"); }, "it is not a file"},
    };
    for (const auto& c : cases) {
        fs::remove_all(data_);
        fs::create_directories(data_);
        c.make(storeFile());
        const auto before = FolderContents(data_);
        for (const std::vector<std::string>& read :
             {std::vector<std::string>{"list"}, std::vector<std::string>{"get", "IsFirstPlay"}}) {
            const MiniGame::Run run = Prefs(read);
            EXPECT_EQ(run.status, 1) << c.what << ", " << read[0];
            EXPECT_EQ(run.out, "") << c.what;
            const std::string message =
                "hollowmere: the prefs store " + storeFile().string() + " cannot be read: ";
            EXPECT_EQ(run.err.rfind(message, 0), 0u) << c.what << ": " << run.err;
            EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.what << ": " << run.err;
        }
        EXPECT_EQ(FolderContents(data_), before) << c.what;
    }
}

TEST_F(PrefsCommandTest, ReadingASoundStoreLeavesItsFolderAsItIsAndSeesRowsOpenElsewhere) {
    ASSERT_EQ(Prefs({"set", "LastClearedStageIndex", "5"}).status, 0);
    ASSERT_EQ(Prefs({"set", "LastVersion", "1.12", "--string"}).status, 0);
    const auto before = FolderContents(data_);
    const MiniGame::Run list = Prefs({"list"});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "LastClearedStageIndex int 5\nLastVersion string 1.12\n");
    const MiniGame::Run get = Prefs({"get", "LastVersion"});
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(get.out, "1.12\n");
    // No journal files are left behind by the readers.
    EXPECT_EQ(FolderContents(data_), before);

    // While the game has the store open, its newest rows are in the journal, not yet in the
    // file itself.
    OtherConnection game(storeFile());
    game.Exec("INSERT INTO prefs (key, type, value) VALUES ('IsFirstPlay', 0, 1)");
    const MiniGame::Run open = Prefs({"list"});
    EXPECT_EQ(open.status, 0) << open.err;
    EXPECT_EQ(open.out,
              "IsFirstPlay int 1\nLastClearedStageIndex int 5\nLastVersion string 1.12\n");
}

TEST_F(PrefsCommandTest, AChangeThatDoesNotReachTheDiskEndsWithStatusOne) {
    ASSERT_EQ(Prefs({"set", "LastClearedStageIndex", "5"}).status, 0);
    OtherConnection other(storeFile());
    other.Exec("BEGIN EXCLUSIVE");  // another program holds the write lock
    const struct {
        std::vector<std::string> args;
        const char* command;
    } cases[] = {
        {{"set", "LastClearedStageIndex", "6"}, "prefs set"},
        {{"set", "IsFirstPlay", "1"}, "prefs set"},
        {{"delete", "LastClearedStageIndex"}, "prefs delete"},
    };
    for (const auto& c : cases) {
        const MiniGame::Run run = Prefs(c.args);
        EXPECT_EQ(run.status, 1) << c.args[1];
        const std::string message = std::string("hollowmere: ") + c.command +
                                    ": the change could not be written to the prefs store " +
                                    storeFile().string() + " (database is locked";
        EXPECT_EQ(run.err.rfind(message, 0), 0u) << run.err;
    }
    other.Exec("COMMIT");
    const MiniGame::Run list = Prefs({"list"});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "LastClearedStageIndex int 5\n");
}

}  // namespace
}  // namespace app::testing
