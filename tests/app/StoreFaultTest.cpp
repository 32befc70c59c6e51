// The prefs store under injected faults, the way SQLite tests itself: a short session of the
// real game is played once to count the store's calls to its file layer, then again with the
// N-th call of each kind failing (for a sample of N, or every N in the long sweep), and with the
// power cut at the N-th write or sync. After each launch the store is opened with the real file
// layer and checked: it passes the integrity check; its progress is one the game wrote, never
// older than the last one the transcript reported as stored; nothing was set aside unless
// SQLite proved it bad; a change the store lost was reported as not stored. The same power-loss
// check runs over the prefs command's writes.
//
// HM_FAULT_SWEEP=full runs every N (the CTest label "long"); HM_FAULT_SEED=S repeats a sample.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PrefsStore.h"
#include "game/PrefsKeys.h"
#include "tests/app/MiniGame.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/TempDir.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;
using engine::testing::FaultVfs;
using engine::testing::TempDir;

constexpr const char* kProgress = "LastClearedStageIndex";

// One stage from its opening talk to the result banner's next button, found or missed.
std::string PlayStage(const char* tap) {
    return std::string("wait 0.3\ntap 540 300\nwait 0.5\n") + tap +
           "\nwait 2\ntap-field ResultUI _nextButton\nwait 0.5\n";
}

// First launch, two clears, a fail, a language change, the reset of progress (which quits).
const std::string kSession =
    "ads banner nofill\ntap-object StartButton\n" + PlayStage("tap-answer") +
    "tap 540 1500\nwait 0.5\ntap-field ClearUI _nextStageButton\n" + PlayStage("tap-answer") +
    "tap 540 1500\nwait 0.5\ntap-field ClearUI _nextStageButton\n" + PlayStage("tap-miss") +
    "back\nwait 0.3\ntap-field SettingUI _openButton\nframes 1\n"
    "tap-field LocalizationButton _button\nframes 1\ntap-field SettingUI _closeButton\n"
    "tap-object ToRecordSceneButton\nwait 0.5\ntap-object ClearHistory\nframes 5\n";
// The launch after the reset: a first launch again.
const std::string kRelaunch = "wait 0.5\n";

bool FullSweep() {
    const char* sweep = std::getenv("HM_FAULT_SWEEP");
    return sweep != nullptr && std::string(sweep) == "full";
}

std::uint32_t Seed() {
    if (const char* seed = std::getenv("HM_FAULT_SEED")) {
        return static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
    }
    return std::random_device{}();
}

// Every N from 1 to count in the full sweep; else `samples` of them, spread over the range.
std::vector<std::uint64_t> Points(std::uint64_t count, std::size_t samples, std::mt19937& random) {
    std::vector<std::uint64_t> points;
    if (count == 0) {
        return points;
    }
    if (FullSweep() || count <= samples) {
        for (std::uint64_t n = 1; n <= count; ++n) {
            points.push_back(n);
        }
        return points;
    }
    // One point in each of `samples` equal slices, so that early and late calls are both hit.
    for (std::size_t i = 0; i < samples; ++i) {
        const std::uint64_t from = 1 + count * i / samples;
        const std::uint64_t to = std::max(from, count * (i + 1) / samples);
        points.push_back(std::uniform_int_distribution<std::uint64_t>(from, to)(random));
    }
    return points;
}

struct Write {
    std::string value;
    bool stored;
};

// One launch's transcript, read for what the checks need.
struct Launch {
    int status = -1;
    std::string out;
    std::string err;
    std::map<std::string, std::vector<Write>> writes;  // by key, in order
    bool reportedLoss = false;                         // a write not stored, or a logged error
    bool openedInMemory = false;
    bool setAsideLogged = false;

    [[nodiscard]] std::string Tail() const {
        return out.substr(out.size() > 1500 ? out.size() - 1500 : 0) + err;
    }
};

Launch Read(const MiniGame::Run& run) {
    Launch launch;
    launch.status = run.status;
    launch.out = run.out;
    launch.err = run.err;
    std::istringstream lines(run.out);
    std::string line;
    const std::string mark = " (not stored)";
    while (std::getline(lines, line)) {
        const std::size_t at = line.find(" pref ");
        if (at != std::string::npos) {
            std::string rest = line.substr(at + 6);
            const bool stored = !rest.ends_with(mark);
            if (!stored) {
                rest.resize(rest.size() - mark.size());
                launch.reportedLoss = true;
            }
            const std::size_t space = rest.find(' ');
            launch.writes[rest.substr(0, space)].push_back(
                Write{space == std::string::npos ? "" : rest.substr(space + 1), stored});
        }
        if (line.find(" log error ") != std::string::npos) {
            launch.reportedLoss = true;
        }
        launch.openedInMemory =
            launch.openedInMemory || line.find("keeps its prefs in memory") != std::string::npos;
        launch.setAsideLogged =
            launch.setAsideLogged || line.find("was moved aside") != std::string::npos;
    }
    return launch;
}

struct StoreOnDisk {
    bool exists = false;
    std::string integrity;                      // "ok" when sound
    std::map<std::string, std::string> values;  // key -> value as text
};

// The store as the real file layer finds it.
StoreOnDisk Inspect(const fs::path& file) {
    StoreOnDisk disk;
    if (!fs::exists(file)) {
        return disk;
    }
    disk.exists = true;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, FaultVfs::RealName()) !=
        SQLITE_OK) {
        disk.integrity = std::string("does not open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return disk;
    }
    sqlite3_busy_timeout(db, 2000);
    const auto query = [&](const char* sql, auto&& row) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            row(statement);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE || rc == SQLITE_OK;
    };
    const auto text = [](sqlite3_stmt* s, int column) {
        const auto* bytes = sqlite3_column_text(s, column);
        return bytes != nullptr ? std::string(reinterpret_cast<const char*>(bytes)) : "";
    };
    if (!query("PRAGMA integrity_check", [&](sqlite3_stmt* s) { disk.integrity += text(s, 0); })) {
        disk.integrity = std::string("integrity_check: ") + sqlite3_errmsg(db);
    }
    bool hasTable = false;
    query("SELECT 1 FROM sqlite_master WHERE name = 'prefs'",
          [&](sqlite3_stmt*) { hasTable = true; });
    if (hasTable) {
        query("SELECT key, value FROM prefs",
              [&](sqlite3_stmt* s) { disk.values[text(s, 0)] = text(s, 1); });
    }
    sqlite3_close(db);
    return disk;
}

// What the runs of one kind of fault showed, for the table printed at the end.
struct Tally {
    int sessions = 0;
    int fired = 0;     // sessions in which the fault happened
    int runs = 0;      // launches
    int reported = 0;  // launches that marked a write as not stored or logged an error
    int inMemory = 0;  // launches that ran from memory
    int setAside = 0;
    int stopped = 0;  // launches whose script ended with a status other than 0
    int problems = 0;
};

class StoreFaultTest : public ::testing::Test {
protected:
    // The transcripts hold every log line; the console would only repeat them.
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // One launch of the session's part `script` on the data folder.
    Launch Play(const fs::path& data, const std::string& script) {
        const fs::path file = game_.WriteScript("session.txt", script);
        return Read(MiniGame::Program({"--headless", "--content", HM_CONTENT_DIR, "--data-dir",
                                       data.string(), "--seed", "1", "--lang", "ko", "--frames",
                                       "20000", "--script", file.string()}));
    }

    // The checks after a launch; `before` is what the store held when it started. Empty when
    // all hold.
    static std::string Check(const fs::path& data, const Launch& launch, const StoreOnDisk& before,
                             const StoreOnDisk& after) {
        std::ostringstream problem;
        if (launch.status != 0 && launch.status != 3) {
            problem << "the launch ended with status " << launch.status << "; ";
        }
        if (after.exists && after.integrity != "ok") {
            problem << "the store fails the integrity check: " << after.integrity << "; ";
        }
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") &&
                !name.ends_with("-shm") && Inspect(entry.path()).integrity == "ok") {
                problem << "a sound store was set aside: " << name << "; ";
            }
        }
        // Each key holds the value of its last write reported stored, or of a later write (one
        // that failed late, after its data reached the disk); without a stored write, what the
        // store held before, or a later write.
        std::set<std::string> keys;
        for (const auto& [key, writes] : launch.writes) {
            keys.insert(key);
        }
        for (const std::string& key : keys) {
            const std::vector<Write>& writes = launch.writes.at(key);
            std::optional<std::size_t> lastStored;
            for (std::size_t i = 0; i < writes.size(); ++i) {
                if (writes[i].stored) {
                    lastStored = i;
                }
            }
            std::set<std::string> allowed;
            for (std::size_t i = lastStored.value_or(0); i < writes.size(); ++i) {
                allowed.insert(writes[i].value);
            }
            if (!lastStored) {
                const auto was = before.values.find(key);
                allowed.insert(was != before.values.end() ? was->second : "absent");
            }
            const auto now = after.values.find(key);
            const std::string onDisk = now != after.values.end() ? now->second : "absent";
            if (!allowed.contains(onDisk)) {
                problem << key << " is " << onDisk << " on disk, which the launch did not leave ("
                        << (lastStored ? "last stored " + writes[*lastStored].value
                                       : std::string("nothing stored"))
                        << "); ";
            }
            if (onDisk != writes.back().value && !launch.reportedLoss) {
                problem << key << " is " << onDisk << " on disk, not " << writes.back().value
                        << ", and the launch reported no failure; ";
            }
        }
        // Every key the game stores is one it knows, with the type it reads it as.
        for (const auto& [key, value] : after.values) {
            if (!game::PrefsKeyType(key)) {
                problem << "the store holds the unknown key " << key << "; ";
            }
        }
        return problem.str();
    }

    // Plays the whole session on a fresh folder with the fault planned by `plan`, checking
    // after each launch; `between` runs between the launches (the power coming back).
    void Session(const std::string& what, Tally& tally, const std::function<void()>& plan,
                 const std::function<void()>& between) {
        const fs::path data = temp_.path() / ("run" + std::to_string(++runs_));
        plan();
        StoreOnDisk before;
        bool hit = false;
        for (const std::string* part : {&kSession, &kRelaunch}) {
            const Launch launch = Play(data, *part);
            hit = hit || vfs_.failed() > 0 || vfs_.powerCut();
            if (part == &kSession) {
                firstLaunchSteps_ = vfs_.DiskSteps();
                between();
            }
            const StoreOnDisk after = Inspect(data / engine::PrefsStore::kFileName);
            const std::string problem = Check(data, launch, before, after);
            ++tally.runs;
            tally.reported += launch.reportedLoss ? 1 : 0;
            tally.inMemory += launch.openedInMemory ? 1 : 0;
            tally.setAside += launch.setAsideLogged ? 1 : 0;
            tally.stopped += launch.status != 0 ? 1 : 0;
            if (!problem.empty()) {
                ++tally.problems;
                ADD_FAILURE() << what << (part == &kSession ? ", session" : ", relaunch") << ": "
                              << problem << "\n"
                              << launch.Tail();
            }
            before = after;
        }
        ++tally.sessions;
        tally.fired += hit ? 1 : 0;
        fs::remove_all(data);
    }

    static void Print(const std::string& title, const std::map<std::string, Tally>& tallies) {
        std::cout << "\n"
                  << title << "\n"
                  << "| injected | sessions | fault hit | launches | failure reported | store in "
                     "memory | set aside | script stopped | problems |\n"
                     "|---|---|---|---|---|---|---|---|---|\n";
        for (const auto& [name, t] : tallies) {
            std::cout << "| " << name << " | " << t.sessions << " | " << t.fired << " | " << t.runs
                      << " | " << t.reported << " | " << t.inMemory << " | " << t.setAside << " | "
                      << t.stopped << " | " << t.problems << " |\n";
        }
    }

    MiniGame game_;
    TempDir temp_{"faults"};
    FaultVfs vfs_;
    int runs_ = 0;
    std::uint64_t firstLaunchSteps_ = 0;  // disk steps of the session's first launch
};

TEST_F(StoreFaultTest, EveryKindOfFileLayerFailureAtAnyCallLeavesTheStoreSoundAndHonest) {
    const std::uint32_t seed = Seed();
    std::cout << "fault sample seed " << seed << " (HM_FAULT_SEED=" << seed << " repeats it)"
              << (FullSweep() ? ", full sweep" : "") << "\n";
    std::mt19937 random(seed);

    // The count: the session once, untouched.
    Tally counted;
    std::map<FaultVfs::Kind, std::uint64_t> calls;
    Session(
        "no fault", counted, [this] { vfs_.Reset(); }, [] {});
    ASSERT_EQ(counted.problems, 0);
    for (const FaultVfs::Kind kind : FaultVfs::kKinds) {
        calls[kind] = vfs_.Count(kind);
        std::cout << FaultVfs::KindName(kind) << ": " << calls[kind] << " calls\n";
    }
    ASSERT_GT(calls[FaultVfs::Kind::Write], 0u) << "the session wrote nothing";

    std::map<std::string, Tally> tallies;
    for (const bool persistent : {false, true}) {
        for (const FaultVfs::Kind kind : FaultVfs::kKinds) {
            // A lock that never comes free only makes each step wait out its timeout.
            if (persistent && kind == FaultVfs::Kind::Lock) {
                continue;
            }
            const std::string name = std::string(FaultVfs::KindName(kind)) + " " +
                                     std::string(FaultVfs::ErrorName(FaultVfs::ErrorOf(kind))) +
                                     (persistent ? ", from then on" : ", once");
            Tally& tally = tallies[name];
            for (const std::uint64_t n : Points(calls[kind], persistent ? 1 : 3, random)) {
                Session(
                    name + " at call " + std::to_string(n), tally,
                    [&] {
                        vfs_.Reset();
                        vfs_.FailAt(kind, n, persistent);
                    },
                    [] {});
            }
        }
    }
    Print("Injected into the session (" + std::to_string(counted.runs) + " launches):", tallies);
}

TEST_F(StoreFaultTest, APowerLossAtAnyWriteOrSyncKeepsWhatWasReportedStored) {
    const std::uint32_t seed = Seed();
    std::cout << "power-loss sample seed " << seed << " (HM_FAULT_SEED=" << seed << " repeats it)"
              << (FullSweep() ? ", full sweep" : "") << "\n";
    std::mt19937 random(seed);
    Tally counted;
    Session(
        "no fault", counted, [this] { vfs_.Reset(); }, [] {});
    // The power goes during the session's first launch; the relaunch finds what it left.
    const std::uint64_t steps = firstLaunchSteps_;
    std::cout << "writes, syncs and truncations of the first launch: " << steps << "\n";
    ASSERT_GT(steps, 0u);

    std::map<std::string, Tally> tallies;
    Tally& tally = tallies["power lost at a write or sync"];
    for (const std::uint64_t n : Points(steps, 5, random)) {
        Session(
            "power lost at disk step " + std::to_string(n), tally,
            [&] {
                vfs_.Reset();
                vfs_.CutPowerAt(n);
            },
            [&] {
                // The machine starts again: what was not synced is gone.
                vfs_.RestoreToLastSync();
                vfs_.Reset();
            });
    }
    Print("Power loss during the session:", tallies);
}

TEST_F(StoreFaultTest, APowerLossDuringThePrefsCommandKeepsTheOldValueOrTheNew) {
    const fs::path data = temp_.path() / "command";
    const auto set = [&](const char* value) {
        return MiniGame::Program({"prefs", "set", kProgress, value, "--data-dir", data.string()});
    };
    ASSERT_EQ(set("5").status, 0);
    vfs_.Reset();
    ASSERT_EQ(set("6").status, 0);
    const std::uint64_t steps = vfs_.DiskSteps();
    ASSERT_GT(steps, 0u);
    std::map<std::string, Tally> tallies;
    Tally& tally = tallies["power lost during prefs set"];
    int value = 6;
    for (std::uint64_t n = 1; n <= steps + 1; ++n) {
        SCOPED_TRACE("power lost at disk step " + std::to_string(n));
        const std::string old = std::to_string(value);
        const std::string next = std::to_string(value + 1);
        vfs_.Reset();
        vfs_.ForgetUnsynced();
        vfs_.CutPowerAt(n);
        const MiniGame::Run run = set(next.c_str());
        vfs_.RestoreToLastSync();
        vfs_.Reset();
        const StoreOnDisk disk = Inspect(data / engine::PrefsStore::kFileName);
        ++tally.sessions;
        ++tally.runs;
        tally.fired += n <= steps ? 1 : 0;
        tally.reported += run.status == 1 ? 1 : 0;
        EXPECT_EQ(disk.integrity, "ok");
        const std::string onDisk =
            disk.values.contains(kProgress) ? disk.values.at(kProgress) : "absent";
        // A command that said it stored the value stored it; one that failed left either value.
        if (run.status == 0) {
            EXPECT_EQ(onDisk, next) << run.err;
        } else {
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_TRUE(onDisk == old || onDisk == next) << onDisk << "; " << run.err;
        }
        tally.problems += ::testing::Test::HasFailure() ? 1 : 0;
        value = std::stoi(onDisk);
    }
    Print("Power loss during `prefs set` (every disk step):", tallies);
}

}  // namespace
}  // namespace app::testing
