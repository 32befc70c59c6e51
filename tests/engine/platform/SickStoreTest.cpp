// The prefs store on a sick disk or beside another process: a store is set aside only when
// SQLite proves it bad (its readable rows saved first); on every other failure the file is left
// as it is, the run keeps its prefs in memory, says so, reports its writes as not stored, and
// the next healthy launch finds everything that was stored before.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::FaultVfs;
using testing::TempDir;

constexpr const char* kProgress = "LastClearedStageIndex";
constexpr int kStoredProgress = 11;
constexpr int kNewProgress = 12;
constexpr int kAbsent = -99;

// A connection of this process to a store file, for setting up and reading back.
class Db {
public:
    explicit Db(const fs::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_busy_timeout(db_, 2000);
    }
    ~Db() { sqlite3_close(db_); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    int Exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }

private:
    sqlite3* db_ = nullptr;
};

std::vector<std::string> SetAside(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            names.push_back(name);
        }
    }
    return names;
}

// What one launch saw, as the child process writes it: "key=value" words.
std::map<std::string, std::string> Parse(const std::string& text) {
    std::map<std::string, std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        const std::size_t eq = word.find('=');
        if (eq != std::string::npos) {
            words[word.substr(0, eq)] = word.substr(eq + 1);
        }
    }
    return words;
}

// One launch on the folder: opens the store, reads the progress, stores a higher one and says
// what happened.
std::string Launch(const fs::path& dir) {
    LogCapture log;
    bool stored = false;
    PlayerPrefs::AddWriteListener(
        [&](const std::string&, const std::string&, bool wasStored) { stored = wasStored; });
    PlayerPrefs::Open(dir);
    std::ostringstream seen;
    seen << "persistent=" << PlayerPrefs::IsPersistent()
         << " progress=" << PlayerPrefs::GetInt(kProgress, kAbsent);
    PlayerPrefs::SetInt(kProgress, kNewProgress);
    std::string onDisk = "absent";
    for (const PrefEntry& entry : PlayerPrefs::ListStored()) {
        if (entry.key == kProgress) {
            onDisk = entry.value;
        }
    }
    seen << " stored=" << stored << " unsaved=" << PlayerPrefs::HasUnsavedChanges()
         << " readback=" << PlayerPrefs::GetInt(kProgress, kAbsent) << " ondisk=" << onDisk;
    bool named = false;
    for (const LogLine& line : log.lines()) {
        named = named || (line.level == LogLevel::Error &&
                          line.message.find(dir.string()) != std::string::npos);
    }
    seen << " logged=" << named;
    PlayerPrefs::Close();
    return seen.str();
}

// The lowest file descriptor number not in use.
int LowestFreeFd() {
    const int fd = ::dup(0);
    ::close(fd);
    return fd;
}

// Makes `dir` read-only for this (child) process: a private read-only bind mount where it may
// (root), else the folder's permissions. False when neither holds.
bool MakeReadOnly(const fs::path& dir) {
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
                0) {
            return false;
        }
    } else {
        ::chmod(dir.c_str(), 0555);
        ::chmod((dir / "prefs.sqlite3").c_str(), 0444);
    }
    const int probe = ::open((dir / "probe").c_str(), O_CREAT | O_WRONLY, 0644);
    if (probe >= 0) {
        ::close(probe);
        ::unlink((dir / "probe").c_str());
        return false;
    }
    return true;
}

class SickStoreTest : public ::testing::Test {
protected:
    // A store of a played game: progress, a version, a language.
    void MakeStore(const fs::path& dir) {
        PlayerPrefs::Open(dir);
        PlayerPrefs::SetInt("IsFirstPlay", 1);
        PlayerPrefs::SetInt(kProgress, kStoredProgress);
        PlayerPrefs::SetString("LastVersion", "1.12");
        PlayerPrefs::SetInt("localeIndex", 1);
        PlayerPrefs::Close();
    }

    TempDir temp_{"sick"};
};

TEST_F(SickStoreTest, OnlyAStoreSQLiteProvesBadIsSetAsideAndNothingStoredIsLost) {
    struct Case {
        const char* what;
        // Spoils the folder or its store before the launch (in this process).
        std::function<void(const fs::path& dir)> before;
        // Runs in the launch's own process before it opens the store; false: cannot be done.
        std::function<bool(const fs::path& dir)> inChild;
        // Mends what `before` did, once the launch is over.
        std::function<void(const fs::path& dir)> after;
        bool setAside;
        const char* seen;  // what the launch saw (see Launch)
    };
    const auto nothing = [](const fs::path&) {};
    const auto noChild = [](const fs::path&) { return true; };
    const auto withFault = [](FaultVfs::Kind kind, int error) {
        return [kind, error](const fs::path&) {
            static FaultVfs* vfs = nullptr;  // lives until the child ends
            vfs = new FaultVfs();
            vfs->FailAt(kind, 1, true, error);
            return true;
        };
    };
    std::unique_ptr<Db> holder;
    const std::vector<Case> cases = {
        {"full disk", nothing, withFault(FaultVfs::Kind::Write, SQLITE_FULL), nothing, false,
         "persistent=1 progress=11 stored=0 unsaved=1 readback=12 ondisk=11 logged=1"},
        {"I/O error on reading", nothing, withFault(FaultVfs::Kind::Read, SQLITE_IOERR_READ),
         nothing, false,
         "persistent=0 progress=-99 stored=0 unsaved=1 readback=12 ondisk=absent logged=1"},
        {"I/O error on syncing", nothing, withFault(FaultVfs::Kind::Sync, SQLITE_IOERR_FSYNC),
         nothing, false,
         "persistent=1 progress=11 stored=0 unsaved=1 readback=12 ondisk=11 logged=1"},
        {"too few file handles", nothing,
         [](const fs::path&) {
#if defined(__SANITIZE_ADDRESS__)
             // The sanitizers' checks need handles of their own (a pipe to probe memory) and
             // report false errors without them: the default build runs this case.
             return false;
#endif
             // Room for the folder's lock and the store file, not for its -wal file.
             const rlim_t limit = static_cast<rlim_t>(LowestFreeFd()) + 2;
             const rlimit low{limit, limit};
             return ::setrlimit(RLIMIT_NOFILE, &low) == 0;
         },
         nothing, false,
         "persistent=0 progress=11 stored=0 unsaved=1 readback=12 ondisk=11 logged=1"},
        {"a folder where the -wal file goes",
         [](const fs::path& dir) { fs::create_directory(dir / "prefs.sqlite3-wal"); }, noChild,
         [](const fs::path& dir) { fs::remove(dir / "prefs.sqlite3-wal"); }, false,
         "persistent=0 progress=11 stored=0 unsaved=1 readback=12 ondisk=11 logged=1"},
        {"a read-only folder", nothing, MakeReadOnly, nothing, false,
         "persistent=0 progress=11 stored=0 unsaved=1 readback=12 ondisk=11 logged=1"},
        {"another process holds the write lock",
         [&holder](const fs::path& dir) {
             holder = std::make_unique<Db>(dir / "prefs.sqlite3");
             holder->Exec("BEGIN IMMEDIATE");
         },
         noChild, [&holder](const fs::path&) { holder.reset(); }, false,
         "persistent=1 progress=11 stored=0 unsaved=1 readback=12 ondisk=11 logged=1"},
        {"another process holds the store exclusively",
         [&holder](const fs::path& dir) {
             holder = std::make_unique<Db>(dir / "prefs.sqlite3");
             holder->Exec("PRAGMA locking_mode=EXCLUSIVE");
             holder->Exec("BEGIN EXCLUSIVE");
             holder->Exec("UPDATE prefs SET value = value WHERE key = 'localeIndex'");
         },
         noChild, [&holder](const fs::path&) { holder.reset(); }, false,
         "persistent=0 progress=-99 stored=0 unsaved=1 readback=12 ondisk=absent logged=1"},
        {"a store cut short whose rows still read",
         [](const fs::path& dir) { fs::resize_file(dir / "prefs.sqlite3", 10000); }, noChild,
         nothing, true,
         "persistent=1 progress=11 stored=1 unsaved=0 readback=12 ondisk=12 logged=1"},
        // Salvage reads a value that a column's type affinity turned into text.
        {"a store cut short, its progress stored as the text '11'",
         [](const fs::path& dir) {
             Db(dir / "prefs.sqlite3")
                 .Exec("UPDATE prefs SET value = '11' WHERE key = 'LastClearedStageIndex'");
             fs::resize_file(dir / "prefs.sqlite3", 10000);
         },
         noChild, nothing, true,
         "persistent=1 progress=11 stored=1 unsaved=0 readback=12 ondisk=12 logged=1"},
        {"a file of random bytes",
         [](const fs::path& dir) {
             std::mt19937 random(5);
             std::string noise(8192, '\0');
             for (char& c : noise) {
                 c = static_cast<char>(random() & 0xffu);
             }
             TempDir::WriteFile(dir / "prefs.sqlite3", noise);
         },
         noChild, nothing, true,
         "persistent=1 progress=-99 stored=1 unsaved=0 readback=12 ondisk=12 logged=1"},
        {"another program's database",
         [](const fs::path& dir) {
             fs::remove(dir / "prefs.sqlite3");
             Db other(dir / "prefs.sqlite3");
             other.Exec("CREATE TABLE scores (who TEXT, points INTEGER)");
             other.Exec("INSERT INTO scores VALUES ('a', 1)");
         },
         noChild, nothing, true,
         "persistent=1 progress=-99 stored=1 unsaved=0 readback=12 ondisk=12 logged=1"},
    };

    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = temp_.path() / std::to_string(n++);
        MakeStore(dir);
        c.before(dir);
        const std::string bad = TempDir::ReadFile(dir / "prefs.sqlite3");

        const testing::ChildResult launch = testing::RunInChild([&]() -> std::string {
            if (!c.inChild(dir)) {
                return "cannot be set up here";
            }
            return Launch(dir);
        });
        c.after(dir);
        ASSERT_TRUE(launch.exited && launch.status == 0) << launch.Describe();
        if (launch.output == "cannot be set up here") {
            std::cout << "[ note ] " << c.what
                      << ": not run, this build or machine cannot set it up\n";
            continue;
        }
        EXPECT_EQ(Parse(launch.output), Parse(c.seen)) << launch.output;

        const std::vector<std::string> aside = SetAside(dir);
        if (c.setAside) {
            // Kept for a look, byte for byte.
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(TempDir::ReadFile(dir / aside[0]), bad);
        } else {
            EXPECT_TRUE(aside.empty());
            EXPECT_EQ(TempDir::ReadFile(dir / "prefs.sqlite3"), bad) << "the store was changed";
        }
        // The next launch on a healthy disk: the stored progress, and what the sick launch
        // could store.
        PlayerPrefs::Open(dir);
        EXPECT_EQ(PlayerPrefs::GetInt(kProgress, kAbsent),
                  c.setAside ? kNewProgress : kStoredProgress);
        EXPECT_TRUE(PlayerPrefs::IsPersistent());
        PlayerPrefs::Close();
    }
}

// Stores that SQLite calls sound, made by other programs or other versions: never set aside,
// every row read (converted where its value is unambiguous), progress kept and raised.
TEST_F(SickStoreTest, AStoreSQLiteCallsSoundIsReadWhateverItsEncodingOrDeclarations) {
    const struct {
        const char* what;
        std::vector<std::string> sql;  // makes the store, after which the rows are inserted
    } cases[] = {
        {"UTF-16 text",
         {"PRAGMA encoding = 'UTF-16le'",
          "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
          "NULL, value)"}},
        {"UTF-16 big-endian text",
         {"PRAGMA encoding = 'UTF-16be'",
          "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type "
          "INTEGER NOT NULL, value)"}},
        // Integers become the text '11' in the column.
        {"a value column declared TEXT",
         {"CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value "
          "TEXT)"}},
        {"other declarations",
         {"CREATE TABLE prefs (key VARCHAR(64) PRIMARY KEY, type TEXT, value NUMERIC)"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = temp_.path() / ("sound-" + std::to_string(n++));
        fs::create_directories(dir);
        {
            Db db(dir / "prefs.sqlite3");
            for (const std::string& sql : c.sql) {
                ASSERT_EQ(db.Exec(sql), SQLITE_OK) << sql;
            }
            ASSERT_EQ(db.Exec("INSERT INTO prefs VALUES ('IsFirstPlay', 0, 1), "
                              "('LastClearedStageIndex', 0, 11), ('LastVersion', 2, '1.12'), "
                              "('localeIndex', 0, 1)"),
                      SQLITE_OK);
        }
        const testing::ChildResult launch = testing::RunInChild([&] { return Launch(dir); });
        ASSERT_TRUE(launch.exited && launch.status == 0) << launch.Describe();
        EXPECT_EQ(Parse(launch.output),
                  Parse("persistent=1 progress=11 stored=1 unsaved=0 readback=12 ondisk=12 "
                        "logged=0"))
            << launch.output;
        EXPECT_TRUE(SetAside(dir).empty());
        PlayerPrefs::Open(dir);
        const std::vector<PrefEntry> expected = {
            {"IsFirstPlay", PrefType::Int, "1"},
            {"LastClearedStageIndex", PrefType::Int, "12"},
            {"LastVersion", PrefType::String, "1.12"},
            {"localeIndex", PrefType::Int, "1"},
        };
        EXPECT_EQ(PlayerPrefs::List(), expected);
        PlayerPrefs::Close();
    }
}

// A row of another type than the game reads its key as, written by another program: listed as
// it is stored, read where it is unambiguous, and otherwise left as it is.
TEST_F(SickStoreTest, RowsOfAnotherTypeAreReadWhereUnambiguousAndOtherwiseLeftAlone) {
    const struct {
        const char* what;
        const char* update;
        const char* listed;  // the row, as List shows it
        int progress;        // what the game reads
        bool held;           // whether the run's writes stay in memory
    } cases[] = {
        {"the progress as the text '5'",
         "UPDATE prefs SET value = '5' WHERE key = 'LastClearedStageIndex'", "int 5", 5, false},
        {"the progress as the float 5.0",
         "UPDATE prefs SET value = 5.0 WHERE key = 'LastClearedStageIndex'", "int 5", 5, false},
        {"the progress as a string row",
         "UPDATE prefs SET type = 2, value = '5' WHERE key = 'LastClearedStageIndex'", "string 5",
         5, false},
        {"the progress as a word",
         "UPDATE prefs SET value = 'five' WHERE key = 'LastClearedStageIndex'", "string five",
         kAbsent, true},
        {"the progress beyond 32 bits",
         "UPDATE prefs SET value = 1099511627776 WHERE key = 'LastClearedStageIndex'",
         "string 1099511627776", kAbsent, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = temp_.path() / ("typed-" + std::to_string(n++));
        MakeStore(dir);
        PlayerPrefs::Open(dir);
        PlayerPrefs::SetInt(kProgress, 5);
        PlayerPrefs::Close();
        ASSERT_EQ(Db(dir / "prefs.sqlite3").Exec(c.update), SQLITE_OK);
        LogCapture log;
        PlayerPrefs::Open(dir);
        std::string listed;
        for (const PrefEntry& entry : PlayerPrefs::List()) {
            if (entry.key == kProgress) {
                listed = std::string(PrefTypeName(entry.type)) + " " + entry.value;
            }
        }
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(PlayerPrefs::GetInt(kProgress, kAbsent), c.progress);
        PlayerPrefs::SetInt("localeIndex", 2);
        EXPECT_EQ(PlayerPrefs::HasUnsavedChanges(), c.held);
        if (c.held) {
            EXPECT_TRUE(log.ContainsText("does not read as int")) << c.what;
        }
        PlayerPrefs::Close();
        PlayerPrefs::Open(dir);
        EXPECT_EQ(PlayerPrefs::GetInt("localeIndex", kAbsent), c.held ? 1 : 2);
        PlayerPrefs::Close();
    }
}

// A change kept in memory while another copy of the game held the store, written by a retry
// after that copy stored a higher progress: the higher progress stays.
TEST_F(SickStoreTest, ARetryNeverLowersProgressThatAnotherCopyRaised) {
    const fs::path dir = temp_.path() / "retry";
    MakeStore(dir);
    PlayerPrefs::SetRisingKeys({kProgress});
    PlayerPrefs::Open(dir);
    std::vector<std::pair<std::string, std::string>> reported;
    const int listener = PlayerPrefs::AddWriteListener(
        [&](const std::string& key, const std::string& text, bool stored) {
            if (stored) {
                reported.emplace_back(key, text);
            }
        });
    {
        Db other(dir / "prefs.sqlite3");
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        PlayerPrefs::SetInt(kProgress, 0);  // waits for the lock, then stays in memory
        PlayerPrefs::SetString("LastVersion", "1.13");
        EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
        ASSERT_EQ(other.Exec("UPDATE prefs SET value = 19 WHERE key = 'LastClearedStageIndex'"),
                  SQLITE_OK);
        ASSERT_EQ(other.Exec("UPDATE prefs SET value = '1.14' WHERE key = 'LastVersion'"),
                  SQLITE_OK);
        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    }
    PlayerPrefs::RetryUnsaved(10.0);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(PlayerPrefs::GetInt(kProgress, kAbsent), 19);
    PlayerPrefs::RemoveWriteListener(listener);
    PlayerPrefs::Close();
    PlayerPrefs::SetRisingKeys({});

    PlayerPrefs::Open(dir);
    EXPECT_EQ(PlayerPrefs::GetInt(kProgress, kAbsent), 19);
    // Any other key: this run's change, made last, is written.
    EXPECT_EQ(PlayerPrefs::GetString("LastVersion"), "1.13");
    PlayerPrefs::Close();
    EXPECT_EQ(reported, (std::vector<std::pair<std::string, std::string>>{
                            {"LastClearedStageIndex", "19"}, {"LastVersion", "1.13"}}));
}

TEST_F(SickStoreTest, LaunchesAtTheSameMomentShareOneStoreAndRenameNothing) {
    constexpr int kRounds = 6;
    constexpr int kCopies = 3;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A fresh folder, as on a first launch; every other round an existing store.
        const fs::path dir = temp_.path() / ("same-" + std::to_string(round));
        if (round % 2 == 1) {
            MakeStore(dir);
        }
        testing::ChildGroup copies;
        for (int copy = 0; copy < kCopies; ++copy) {
            copies.Add([dir, copy] {
                LogCapture log;
                PlayerPrefs::Open(dir);
                const std::string key = "copy" + std::to_string(copy);
                PlayerPrefs::SetInt(key, copy);
                PlayerPrefs::SetInt(kProgress, kNewProgress);
                const bool persistent = PlayerPrefs::IsPersistent();
                // Closing saves what met the other copy's lock, at the latest.
                PlayerPrefs::Close();
                std::ostringstream seen;
                seen << "persistent=" << persistent;
                for (const LogLine& line : log.lines()) {
                    if (line.level == LogLevel::Error &&
                        line.message.find("database is locked") == std::string::npos) {
                        seen << " error: " << line.message;
                    }
                }
                return seen.str();
            });
        }
        for (const testing::ChildResult& result : copies.Run()) {
            ASSERT_TRUE(result.exited && result.status == 0) << result.Describe();
            EXPECT_EQ(result.output, "persistent=1");
        }
        EXPECT_TRUE(SetAside(dir).empty());
        PlayerPrefs::Open(dir);
        for (int copy = 0; copy < kCopies; ++copy) {
            EXPECT_EQ(PlayerPrefs::GetInt("copy" + std::to_string(copy), kAbsent), copy);
        }
        EXPECT_EQ(PlayerPrefs::GetInt(kProgress, kAbsent), kNewProgress);
        EXPECT_EQ(PlayerPrefs::GetString("LastVersion"), round % 2 == 1 ? "1.12" : "");
        PlayerPrefs::Close();
    }
}

}  // namespace
}  // namespace engine
