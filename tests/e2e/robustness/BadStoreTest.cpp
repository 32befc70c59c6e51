// A launch of the whole game over a prefs store that cannot be trusted or a data folder that
// cannot be written: the game starts, says in the log what it did about it, and plays on with a
// fresh store (or in memory), keeping what the player does from then on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameApp.h"
#include "services/localization/LocalizationSettings.h"
#include "tests/game/support/TestContent.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PlayerPrefs;

// The menu: one language button, whose clicks store the chosen locale under "localeIndex".
constexpr const char* kMenu = R"({"objects": [
  {"name": "Canvas", "rect": {"sizeDelta": [1080, 1920]}, "components": [{"type": "Canvas"}],
   "children": [
     {"name": "Language", "rect": {"sizeDelta": [300, 120]},
      "components": [{"type": "Image"}, {"type": "Button"},
                     {"type": "LocalizationButton", "_button": "Canvas/Language#Button"}]}]}]})";

std::vector<char> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::vector<char>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The store files set aside in a folder (without their journal files).
std::vector<fs::path> SetAsideStores(const fs::path& dataDir) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class BadStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        content_.WriteMinimalGame(1);
        content_.WriteLayout("MenuScene", kMenu);
        content_.WriteLayout("StageScene", R"({"objects": []})");
        content_.WriteLayout("RecordScene", R"({"objects": []})");
        for (const char* table : {"UITextTable.json", "CharacterName.json"}) {
            const std::vector<char> text =
                ReadBytes(fs::path(HM_CONTENT_DIR) / "StringTables" / table);
            ASSERT_FALSE(text.empty()) << table;
            WriteBytes(content_.root() / "StringTables" / table, text);
        }
        engine::Application::ForceReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override { app_.reset(); }

    // Ends the running launch, if any, and starts the game on its menu as a new process would.
    void Launch(const fs::path& dataDir) {
        app_.reset();
        // The clicks below start from Korean whatever this machine's language is.
        engine::Application::SetSystemLanguage("ko");
        backend_.nextInput() = engine::InputState{};
        GameAppOptions options;
        options.contentDir = content_.root();
        options.dataDir = dataDir;
        options.seed = 1;
        app_ = std::make_unique<GameApp>(backend_, options);
        const engine::Result<> started = app_->Start();
        ASSERT_TRUE(started) << started.error();
        ASSERT_TRUE(
            driver_.RunUntil([] { return services::LocalizationSettings::IsInitialized(); }, 5.0));
        driver_.RunFrames(2);
    }

    // A player's click on the language button; the game stores the locale it moves to.
    void ClickLanguage() {
        const engine::GameObject* button = driver_.Find("Canvas/Language");
        ASSERT_NE(button, nullptr);
        driver_.Tap(engine::HeadlessDriver::ScreenCenterOf(*button));
    }

    static std::string Selected() {
        const auto locale = services::LocalizationSettings::SelectedLocale();
        return locale ? locale->code() : "(none)";
    }

    TestContent content_;
    engine::HeadlessBackend backend_;
    engine::HeadlessDriver driver_{backend_};
    std::unique_ptr<GameApp> app_;
};

TEST_F(BadStoreTest, TheGameStartsOnABadStoreOrFolderAndKeepsWhatThePlayerDoesNext) {
    struct Case {
        const char* what;
        // Spoils the store or its folder; returns the data folder to launch with.
        std::function<fs::path()> spoil;
        const char* logged;
        bool onDisk;  // a fresh store in the folder, or (false) one in memory for the run
    };
    const std::vector<Case> cases = {
        {"a store of random bytes",
         [this] {
             fs::path dir = content_.root() / "random";
             std::mt19937 random(11);
             std::vector<char> noise(8192);
             for (char& b : noise) {
                 b = static_cast<char>(random() & 0xffu);
             }
             WriteBytes(dir / "prefs.sqlite3", noise);
             return dir;
         },
         "is damaged", true},
        {"a store cut short",
         [this] {
             fs::path dir = content_.root() / "truncated";
             Launch(dir);
             PlayerPrefs::SetString("Padding", std::string(20000, 'x'));  // pages beyond the first
             app_.reset();
             const std::vector<char> whole = ReadBytes(dir / "prefs.sqlite3");
             EXPECT_GT(whole.size(), 8192u);
             WriteBytes(dir / "prefs.sqlite3",
                        std::vector<char>(whole.begin(), whole.begin() + 5000));
             return dir;
         },
         "is damaged", true},
        {"a data folder below a regular file",
         [this] {
             content_.WriteText("blocker", "a file, not a folder");
             return content_.root() / "blocker" / "data";
         },
         "could not be created", false},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dataDir = c.spoil();
        const std::vector<char> badStore = ReadBytes(dataDir / "prefs.sqlite3");

        engine::LogCapture startLog;
        Launch(dataDir);
        EXPECT_TRUE(startLog.ContainsText(c.logged));
        EXPECT_TRUE(startLog.ContainsText((dataDir / "prefs.sqlite3").string()) ||
                    startLog.ContainsText(dataDir.string()))
            << "the message names the store or its folder";
        EXPECT_EQ(PlayerPrefs::IsPersistent(), c.onDisk);
        if (c.onDisk) {
            // The bad file is kept for a look, byte for byte, not deleted.
            const std::vector<fs::path> aside = SetAsideStores(dataDir);
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadBytes(aside[0]), badStore);
        }

        // Playing: the game's own writes read back, and nothing more goes wrong.
        engine::LogCapture playLog;
        EXPECT_EQ(PlayerPrefs::GetString("LastVersion"), engine::Application::version());
        EXPECT_EQ(PlayerPrefs::GetInt("IsFirstPlay"), 1) << "a fresh store is a first launch";
        // Whatever the first screen holds, a first launch starts with nothing cleared.
        EXPECT_EQ(PlayerPrefs::GetInt("LastClearedStageIndex", 99), -1);
        const struct {
            const char* selected;
            int stored;
        } clicks[] = {{"en", 1}, {"ja", 2}, {"ko", 0}, {"en", 1}};
        for (const auto& click : clicks) {
            ClickLanguage();
            driver_.RunFrames(3);
            EXPECT_EQ(Selected(), click.selected);
            EXPECT_EQ(PlayerPrefs::GetInt("localeIndex", -1), click.stored);
        }
        driver_.RunSeconds(2.0);
        EXPECT_EQ(playLog.Count(LogLevel::Error), 0u);

        // The next launch finds what this one stored when a disk could hold it: it is not a
        // first launch any more, and the progress stays; in memory it starts afresh.
        PlayerPrefs::SetInt("LastClearedStageIndex", 4);
        Launch(dataDir);
        EXPECT_EQ(PlayerPrefs::GetInt("LastClearedStageIndex", 99), c.onDisk ? 4 : -1);
        EXPECT_EQ(PlayerPrefs::GetString("LastVersion"), engine::Application::version());
        app_.reset();
    }
}

// Rows that another program rewrote with another type than the game reads them as: read where
// the value is unambiguous, otherwise left as they are; either way the stored game stays a
// stored game, with its progress.
TEST_F(BadStoreTest, RowsOfAnotherTypeNeverTurnAStoredGameIntoAFirstPlay) {
    const struct {
        const char* what;
        const char* update;
        int progress;         // what the game reads at the next launch
        const char* flagRow;  // the IsFirstPlay row after that launch, "type value"
    } cases[] = {
        {"the flag as the text '1'",
         "UPDATE prefs SET type = 2, value = '1' WHERE key = 'IsFirstPlay'", 5, "2 1"},
        {"the flag as a word", "UPDATE prefs SET value = 'yes' WHERE key = 'IsFirstPlay'", 5,
         "0 yes"},
        {"the progress as the text '5'",
         "UPDATE prefs SET value = '5' WHERE key = 'LastClearedStageIndex'", 5, "0 1"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = content_.root() / ("typed-" + std::to_string(n++));
        Launch(dir);
        PlayerPrefs::SetInt("LastClearedStageIndex", 5);
        app_.reset();
        PlayerPrefs::Close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, c.update, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        Launch(dir);
        EXPECT_EQ(PlayerPrefs::GetInt("LastClearedStageIndex", 99), c.progress);
        app_.reset();
        PlayerPrefs::Close();

        ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
        std::string row;
        std::string progress;
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
        while (sqlite3_step(select) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            const std::string value = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            if (key == "IsFirstPlay") {
                row = std::to_string(sqlite3_column_int(select, 1)) + " " + value;
            } else if (key == "LastClearedStageIndex") {
                progress = value;
            }
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        EXPECT_EQ(row, c.flagRow);
        EXPECT_EQ(progress, "5");
    }
}

// Past a file size limit (ulimit -f) the system refuses the write and sends SIGXFSZ, which ends
// a process by default: the game takes the refusal as a failed write and plays on.
TEST(FileSizeLimitTest, AWritePastTheFileSizeLimitFailsAndTheGamePlaysOn) {
    const engine::testing::TempDir dir("fsize");
    const fs::path outPath = dir.path() / "transcript.txt";
    engine::testing::ProgramCall call;
    call.program = HM_PROGRAM;
    call.args = {"--headless", "--frames", "30", "--data-dir", (dir.path() / "data").string()};
    // The transcript goes to a file opened before the limit, whose writes stay small.
    call.outFile = outPath;
    call.errFile = "/dev/null";
    call.fileSizeLimit = 8192;  // bytes: less than a store with its journal
    const engine::testing::ProgramExit run = engine::testing::RunProgram(call);
    ASSERT_TRUE(run.exited) << run.Describe();
    EXPECT_EQ(run.status, 0);
    const std::string transcript = engine::testing::TempDir::ReadFile(outPath);
    EXPECT_NE(transcript.find("pref LastVersion 1.12 (not stored)"), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("quit frames"), std::string::npos) << transcript;
}

}  // namespace
}  // namespace game::testing
