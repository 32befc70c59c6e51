#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/EnvScope.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A second, plain connection to a store file, as another process would have it.
class RawDb {
public:
    explicit RawDb(const fs::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr),
                  SQLITE_OK);
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error != nullptr ? error : "");
        sqlite3_free(error);
    }

    // The first column of each row of a query with one bound text parameter (or none).
    std::vector<std::string> Column(const std::string& sql, std::optional<std::string> param = {}) {
        sqlite3_stmt* statement = nullptr;
        std::vector<std::string> values;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        if (param) {
            sqlite3_bind_text(statement, 1, param->data(), static_cast<int>(param->size()),
                              SQLITE_TRANSIENT);
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            values.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "NULL");
        }
        sqlite3_finalize(statement);
        return values;
    }

private:
    sqlite3* db_ = nullptr;
};

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Close(); }
    void TearDown() override { PlayerPrefs::Close(); }

    [[nodiscard]] fs::path dataDir() const { return temp_.path() / "data"; }
    [[nodiscard]] fs::path storeFile() const { return dataDir() / "prefs.sqlite3"; }

    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(dataDir());
    }

    testing::TempDir temp_{"prefs"};
};

bool HasErrorNaming(const LogCapture& log, const fs::path& path) {
    for (const LogLine& line : log.lines()) {
        if (line.level == LogLevel::Error &&
            line.message.find(path.string()) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

void WriteBytes(const fs::path& file, std::size_t count, unsigned seed) {
    std::mt19937 bytes(seed);
    std::ofstream out(file, std::ios::binary);
    for (std::size_t i = 0; i < count; ++i) {
        out.put(static_cast<char>(bytes() & 0xFFu));
    }
}

TEST_F(PlayerPrefsTest, AbsentKeysGiveTheDefaults) {
    PlayerPrefs::Open(dataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_TRUE(PlayerPrefs::List().empty());
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
    const auto* fa = std::get_if<float>(&a);
    const auto* fb = std::get_if<float>(&b);
    if (fa != nullptr && fb != nullptr) {
        return std::isnan(*fa)
                   ? std::isnan(*fb)
                   : std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
    }
    return a == b;
}

void Store(const std::string& key, const PrefValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        PlayerPrefs::SetInt(key, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        PlayerPrefs::SetFloat(key, *f);
    } else {
        PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
}

PrefValue Load(const std::string& key, const PrefValue& like) {
    if (std::holds_alternative<std::int32_t>(like)) {
        return PlayerPrefs::GetInt(key, -12345);
    }
    if (std::holds_alternative<float>(like)) {
        return PlayerPrefs::GetFloat(key, -12345.0f);
    }
    return PlayerPrefs::GetString(key, "<default>");
}

TEST_F(PlayerPrefsTest, ValuesRoundTripAndPersistAcrossReopening) {
    const std::vector<std::pair<std::string, PrefValue>> cases{
        {"int zero", std::int32_t{0}},
        {"int negative", std::int32_t{-1}},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"float tenth", 0.1f},
        {"float whole", 3.0f},
        {"float negative zero", -0.0f},
        {"float denormal", std::numeric_limits<float>::denorm_min()},
        {"float max", std::numeric_limits<float>::max()},
        {"float infinity", -std::numeric_limits<float>::infinity()},
        {"float nan", std::numeric_limits<float>::quiet_NaN()},
        {"string empty", std::string()},
        {"string korean", std::string("스테이지 순서")},
        {"string with nul", std::string("a\0b", 3)},
        {"string long", std::string(100000, 'x')},
        {"", std::string("the empty key")},
    };
    PlayerPrefs::Open(dataDir());
    for (const auto& [key, value] : cases) {
        Store(key, value);
        EXPECT_TRUE(SameValue(Load(key, value), value)) << "written: " << key;
    }
    Reopen();
    ASSERT_TRUE(PlayerPrefs::IsPersistent());
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(SameValue(Load(key, value), value)) << "reopened: " << key;
    }
}

// A value stored with another type reads as the type asked for where it does so without doubt;
// otherwise the default, and nothing more is written over the store for the rest of the run.
TEST_F(PlayerPrefsTest, ReadingAnotherTypeConvertsOnlyWhatIsUnambiguous) {
    PlayerPrefs::Open(dataDir());
    PlayerPrefs::SetInt("n", 5);
    PlayerPrefs::SetFloat("f", 1.5f);
    PlayerPrefs::SetFloat("whole", 4.0f);
    PlayerPrefs::SetString("s", "7");
    PlayerPrefs::SetString("pi", "3.25");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetFloat("n", 2.5f), 5.0f);
    EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "5");
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "1.5");
    EXPECT_EQ(PlayerPrefs::GetInt("whole", 3), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), 7.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("pi", -1.0f), 3.25f);
    PlayerPrefs::SetInt("after", 1);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());

    // 1.5 is no integer: the default, and the run keeps its writes in memory from then on.
    EXPECT_EQ(PlayerPrefs::GetInt("f", 3), 3);
    PlayerPrefs::SetInt("f", 2);
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetFloat("f", 0.0f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("pi", -1), -1);
}

TEST_F(PlayerPrefsTest, AWriteOfAnotherTypeReplacesTheType) {
    PlayerPrefs::Open(dataDir());
    PlayerPrefs::SetInt("n", 5);
    PlayerPrefs::SetString("n", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("n", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("n"), "now text");
}

TEST_F(PlayerPrefsTest, DeleteKeyDeleteAllAndList) {
    PlayerPrefs::Open(dataDir());
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetFloat("a", 0.5f);
    PlayerPrefs::SetString("c", "x");
    EXPECT_EQ(PlayerPrefs::List(), (std::vector<PrefEntry>{{"a", PrefType::Float, "0.5"},
                                                           {"b", PrefType::Int, "2"},
                                                           {"c", PrefType::String, "x"}}));
    PlayerPrefs::DeleteKey("b");
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("b", 4), 4);
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));

    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::List().empty());
    Reopen();
    EXPECT_TRUE(PlayerPrefs::List().empty());
}

TEST_F(PlayerPrefsTest, EachWriteIsCommittedAtOnce) {
    PlayerPrefs::Open(dataDir());
    PlayerPrefs::SetInt("stage", 12);
    RawDb raw(storeFile());
    EXPECT_EQ(raw.Column("SELECT value FROM prefs WHERE key = ?1", "stage"),
              std::vector<std::string>{"12"});
    EXPECT_EQ(raw.Column("SELECT type FROM prefs WHERE key = ?1", "stage"),
              std::vector<std::string>{"0"});

    PlayerPrefs::SetString("stage", "twelve");
    EXPECT_EQ(raw.Column("SELECT value FROM prefs WHERE key = ?1", "stage"),
              std::vector<std::string>{"twelve"});
    PlayerPrefs::DeleteKey("stage");
    EXPECT_TRUE(raw.Column("SELECT value FROM prefs WHERE key = ?1", "stage").empty());
    EXPECT_EQ(raw.Column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(PlayerPrefsTest, ACheckpointLeavesEveryRowInTheStoreFileAlone) {
    EXPECT_FALSE(PlayerPrefs::Checkpoint()) << "the memory store has no journal";
    PlayerPrefs::Open(dataDir());
    for (int i = 0; i < 20; ++i) {
        PlayerPrefs::SetInt("key" + std::to_string(i), i);
    }
    const fs::path wal = dataDir() / "prefs.sqlite3-wal";
    ASSERT_GT(fs::file_size(wal), 0u);
    ASSERT_TRUE(PlayerPrefs::Checkpoint());
    EXPECT_EQ(fs::file_size(wal), 0u);
    // A write after it goes on as before and is kept too.
    PlayerPrefs::SetInt("key0", 100);
    ASSERT_TRUE(PlayerPrefs::Checkpoint());

    // The store file copied without its journal files reads back whole.
    const fs::path copy = temp_.path() / "copy";
    fs::create_directories(copy);
    fs::copy_file(storeFile(), copy / "prefs.sqlite3");
    PlayerPrefs::Close();
    PlayerPrefs::Open(copy);
    EXPECT_EQ(PlayerPrefs::GetInt("key0"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("key19"), 19);
}

TEST_F(PlayerPrefsTest, AStoreSQLiteProvesBadIsSetAsideAndItsReadableRowsKept) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& dir, const fs::path& file);
        const char* alsoSetAside;  // a companion file that must move along, or nullptr
        std::size_t keptRows;      // rows of the bad store that still read
    };
    const Case cases[] = {
        {"random bytes",
         [](const fs::path&, const fs::path& file) {
             WriteBytes(file, 8192, 1);
             WriteBytes(fs::path(file.string() + "-wal"), 4096, 2);
         },
         "-wal", 0},
        {"truncated store",
         [](const fs::path& dir, const fs::path& file) {
             PlayerPrefs::Open(dir);
             for (int i = 0; i < 300; ++i) {
                 PlayerPrefs::SetString("key " + std::to_string(i), std::string(200, 'v'));
             }
             PlayerPrefs::Close();
             // Past its schema's pages: SQLite refuses every query, so nothing can be kept (a cut
             // that leaves rows readable is in the sick-store table).
             fs::resize_file(file, fs::file_size(file) / 2);
         },
         nullptr, 0},
        {"wrong schema",
         [](const fs::path&, const fs::path& file) {
             RawDb raw(file);
             raw.Exec(
                 "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', 1)");
         },
         nullptr, 0},
        {"another program's tables",
         [](const fs::path&, const fs::path& file) {
             RawDb raw(file);
             raw.Exec(
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                 "CREATE TABLE scores (who TEXT, points INTEGER)");
         },
         nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir());
        fs::create_directories(dataDir());
        c.make(dataDir(), storeFile());

        LogCapture log;
        PlayerPrefs::Open(dataDir());
        EXPECT_TRUE(HasErrorNaming(log, storeFile()));
        const auto aside = FilesStartingWith(dataDir(), "prefs.sqlite3.corrupt-");
        ASSERT_FALSE(aside.empty());
        if (c.alsoSetAside != nullptr) {
            // The junk companion moved along (the fresh store may have its own by now).
            const auto companion = std::find_if(
                aside.begin(), aside.end(),
                [&](const std::string& name) { return name.ends_with(c.alsoSetAside); });
            ASSERT_NE(companion, aside.end());
            EXPECT_EQ(fs::file_size(dataDir() / *companion), 4096u);
        }

        EXPECT_TRUE(PlayerPrefs::IsPersistent());
        EXPECT_TRUE(fs::is_regular_file(storeFile()));
        // The rows that still read are in the fresh store (half of the cut one's), intact.
        const std::vector<PrefEntry> kept = PlayerPrefs::List();
        if (c.keptRows == 0) {
            EXPECT_TRUE(kept.empty());
        } else {
            EXPECT_GE(kept.size(), c.keptRows);
            EXPECT_LT(kept.size(), 300u);
            for (const PrefEntry& entry : kept) {
                EXPECT_EQ(entry.value, std::string(200, 'v')) << entry.key;
            }
            EXPECT_EQ(PlayerPrefs::ListStored(), kept);
        }
        PlayerPrefs::SetInt("after", 3);
        log.Clear();
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, AFolderInThePlaceOfTheStoreIsLeftAloneAndTheRunKeptInMemory) {
    fs::create_directories(storeFile() / "inside");
    LogCapture log;
    PlayerPrefs::Open(dataDir());
    EXPECT_TRUE(HasErrorNaming(log, storeFile()));
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    EXPECT_TRUE(fs::is_directory(storeFile() / "inside"));
    EXPECT_TRUE(FilesStartingWith(dataDir(), "prefs.sqlite3.corrupt-").empty());
    PlayerPrefs::SetInt("k", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
}

TEST_F(PlayerPrefsTest, AFolderThatCannotBeCreatedFallsBackToMemory) {
    const fs::path file = temp_.path() / "file";
    std::ofstream(file) << "a regular file";
    const fs::path unusable = file / "sub";

    LogCapture log;
    PlayerPrefs::Open(unusable);
    EXPECT_TRUE(HasErrorNaming(log, unusable));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    PlayerPrefs::SetString("name", "still works");
    EXPECT_EQ(PlayerPrefs::GetString("name"), "still works");
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges()) << "the run was meant to be kept on disk";
}

TEST_F(PlayerPrefsTest, AFailedWriteStaysReadableAndIsSavedWithTheNextWrite) {
    PlayerPrefs::Open(dataDir());
    PlayerPrefs::SetInt("before", 1);
    PlayerPrefs::SetInt("kept", 2);
    RawDb other(storeFile());

    other.Exec("BEGIN IMMEDIATE");  // another connection holds the write lock
    {
        LogCapture log;
        PlayerPrefs::SetInt("locked", 5);
        PlayerPrefs::DeleteKey("before");
        EXPECT_TRUE(HasErrorNaming(log, storeFile()));
        EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("locked"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("before"));
    EXPECT_EQ(PlayerPrefs::List(), (std::vector<PrefEntry>{{"kept", PrefType::Int, "2"},
                                                           {"locked", PrefType::Int, "5"}}));
    other.Exec("COMMIT");

    PlayerPrefs::SetInt("after", 6);
    EXPECT_EQ(other.Column("SELECT key FROM prefs ORDER BY key"),
              (std::vector<std::string>{"after", "kept", "locked"}));

    // A DeleteAll that cannot reach the disk hides the stale rows until it does.
    other.Exec("BEGIN IMMEDIATE");
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("new", 7);
    EXPECT_EQ(PlayerPrefs::List(), (std::vector<PrefEntry>{{"new", PrefType::Int, "7"}}));
    other.Exec("COMMIT");
    PlayerPrefs::Close();  // closing writes out what is still pending
    EXPECT_EQ(other.Column("SELECT key FROM prefs"), (std::vector<std::string>{"new"}));
    PlayerPrefs::Open(dataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
}

TEST_F(PlayerPrefsTest, WriteListenerHearsEveryWrite) {
    PlayerPrefs::Open(dataDir());
    PlayerPrefs::SetInt("old", 1);
    std::vector<std::string> heard;
    const int id = PlayerPrefs::AddWriteListener(
        [&](const std::string& key, const std::string& text, bool stored) {
            heard.push_back(key + "=" + text + (stored ? "" : " (not stored)"));
        });

    PlayerPrefs::SetInt("a", -3);
    PlayerPrefs::SetFloat("f", 0.1f);
    PlayerPrefs::SetFloat("g", 1e10f);
    PlayerPrefs::SetString("s", "hi there");
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteAll();
    PlayerPrefs::RemoveWriteListener(id);
    PlayerPrefs::SetInt("unheard", 1);

    EXPECT_EQ(heard, (std::vector<std::string>{"a=-3", "f=0.1", "g=1e+10", "s=hi there", "a=absent",
                                               "f=absent", "g=absent", "old=absent", "s=absent"}));
}

TEST_F(PlayerPrefsTest, AFailedWriteIsTriedAgainOnLaterFramesAndReportedOnceStored) {
    PlayerPrefs::Open(dataDir());
    PlayerPrefs::SetInt("stage", 1);
    std::vector<std::string> heard;
    const int id = PlayerPrefs::AddWriteListener(
        [&](const std::string& key, const std::string& text, bool stored) {
            heard.push_back(key + "=" + text + (stored ? "" : " (not stored)"));
        });
    EXPECT_EQ(PlayerPrefs::UnsavedEpisode(), 0u);

    auto other = std::make_unique<RawDb>(storeFile());
    other->Exec("BEGIN IMMEDIATE");  // another process holds the write lock
    PlayerPrefs::RetryUnsaved(10.0);
    PlayerPrefs::SetInt("stage", 2);
    PlayerPrefs::SetString("name", "x");
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    const std::uint32_t episode = PlayerPrefs::UnsavedEpisode();
    EXPECT_NE(episode, 0u);
    EXPECT_EQ(PlayerPrefs::ListStored(), (std::vector<PrefEntry>{{"stage", PrefType::Int, "1"}}))
        << "what a relaunch would read";
    EXPECT_EQ(PlayerPrefs::GetInt("stage"), 2) << "what the run reads";

    PlayerPrefs::RetryUnsaved(10.5);  // too soon, and still locked: nothing
    other->Exec("COMMIT");
    PlayerPrefs::RetryUnsaved(10.9);  // free now, but not yet due
    EXPECT_EQ(PlayerPrefs::UnsavedEpisode(), episode);
    PlayerPrefs::RetryUnsaved(10.0 + PlayerPrefs::kRetrySeconds);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(heard, (std::vector<std::string>{"stage=2 (not stored)", "name=x (not stored)",
                                               "name=x", "stage=2"}));
    EXPECT_EQ(other->Column("SELECT value FROM prefs WHERE key = ?1", "stage"),
              std::vector<std::string>{"2"});

    // A new failure is a new stretch of unsaved changes.
    other->Exec("BEGIN IMMEDIATE");
    PlayerPrefs::SetInt("stage", 3);
    EXPECT_GT(PlayerPrefs::UnsavedEpisode(), episode);
    other->Exec("COMMIT");
    // Closing saves what is left.
    PlayerPrefs::Close();
    PlayerPrefs::RemoveWriteListener(id);
    EXPECT_EQ(other->Column("SELECT value FROM prefs WHERE key = ?1", "stage"),
              std::vector<std::string>{"3"});
}

TEST_F(PlayerPrefsTest, AReadThatFailsKeepsEveryLaterWriteOfTheRunInMemory) {
    PlayerPrefs::Open(dataDir());
    PlayerPrefs::SetInt("IsFirstPlay", 1);
    PlayerPrefs::SetInt("LastClearedStageIndex", 7);
    PlayerPrefs::Close();
    {
        testing::FaultVfs vfs;  // the store's file layer
        PlayerPrefs::Open(dataDir());
        // Another copy of the game changes the store, so that the next read goes to the disk.
        RawDb(storeFile()).Exec("UPDATE prefs SET value = 8 WHERE key = 'LastClearedStageIndex'");
        vfs.FailAt(testing::FaultVfs::Kind::Read, 1, true);
        LogCapture log;
        // The game would take this as a first launch and reset the progress.
        EXPECT_EQ(PlayerPrefs::GetInt("IsFirstPlay", 0), 0);
        EXPECT_TRUE(HasErrorNaming(log, storeFile()));
        vfs.Reset();  // the disk reads again; the run must still not write
        PlayerPrefs::SetInt("LastClearedStageIndex", -1);
        EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
        EXPECT_EQ(PlayerPrefs::GetInt("LastClearedStageIndex"), -1);
        PlayerPrefs::Close();
    }
    PlayerPrefs::Open(dataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("LastClearedStageIndex"), 8);
}

TEST_F(PlayerPrefsTest, KeysAndValuesHoldingSqlAreStoredVerbatim) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"'); DROP TABLE prefs;--", "Robert'); DROP TABLE prefs;--"},
        {"\"double\" and 'single' quotes", "?1 :name @x $y %"},
        {"x' OR '1'='1", "'"},
    };
    PlayerPrefs::Open(dataDir());
    for (const auto& [key, value] : cases) {
        PlayerPrefs::SetString(key, value);
    }
    Reopen();
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(PlayerPrefs::GetString(key), value) << key;
    }
    PlayerPrefs::DeleteKey("x' OR '1'='1");
    EXPECT_EQ(PlayerPrefs::List().size(), 2u);
    PlayerPrefs::Close();
    RawDb raw(storeFile());
    EXPECT_EQ(raw.Column("SELECT value FROM prefs WHERE key = ?1", cases[0].first),
              std::vector<std::string>{cases[0].second});
}

TEST_F(PlayerPrefsTest, WithoutAnOpenStoreAMemoryStoreIsUsed) {
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    PlayerPrefs::SetInt("k", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::IsPersistent());

    PlayerPrefs::OpenInMemory();  // a fresh, empty memory store
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
}

TEST(PlayerPrefsDataDirTest, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/hollowmere"},
        {"", "/home/p", "/home/p/.local/share/hollowmere"},
        {"relative/data", "/home/p", "/home/p/.local/share/hollowmere"},
        {nullptr, "/home/p", "/home/p/.local/share/hollowmere"},
        {nullptr, nullptr, "./hollowmere-data"},
        {nullptr, "", "./hollowmere-data"},
    };
    testing::EnvScope env;
    for (const Case& c : cases) {
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(PlayerPrefs::DefaultDataDir(), fs::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace engine
