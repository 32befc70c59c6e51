// The program killed at random moments while it keeps clearing stages: after every kill the
// store opens as a sound database and its progress is one the game committed, never lower than
// before and never lower than the last value the killed run reported as stored.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/support/BundledStages.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::testing::TempDir;
using Clock = std::chrono::steady_clock;

constexpr int kWorkers = 2;  // each with a store of its own
constexpr int kKillsPerWorker = 110;
constexpr int kMinKillMs = 20;  // from process start: the store is being opened
// Kills land up to a little past the moment an uninterrupted run has stored this many clears,
// measured first on this machine and build: a sanitizer build on a loaded machine is many
// times slower than an optimised one on an idle machine, and kills that all land before the
// first write would test nothing.
constexpr int kCalibrationClears = 4;
constexpr int kLeastMaxKillMs = 420;
constexpr int kMostMaxKillMs = 4000;
// The workers stop at their kill count; this limit only ends a run that cannot get there. It
// is not derived from the calibration: load that rises after the calibration slows every start
// and store check, and a limit fitted to the calibrated pace then cut the kills short (215 of
// 220) on a busy machine while nothing was wrong.
constexpr auto kKillingTimeLimit = std::chrono::seconds(420);  // well inside the test's limit

// From the menu, stage after stage: the talk, the answer, the result banner, the clear screen.
// Banners and interstitials get no ad, so that nothing covers the buttons.
//
// The script must outlast every kill. Forty rounds were once too few: a calibration run slowed
// by a burst of load set the kills late, a later run on a quieter machine played all forty
// rounds (about six times the calibration's four clears) and ended before its kill. A thousand
// rounds take the optimised build about half a minute here, far past the longest wait before a
// kill (kMostMaxKillMs), and cost nothing: every run but the calibration is killed early.
constexpr int kScriptRounds = 1000;

// The last stage index of the bundled stage table: no progress the game writes goes past it.
int LastStage() {
    return game::testing::BundledStageCount() - 1;
}

// Each round starts and ends on the menu, so that a chapter's closing dialogue after the clear
// screen (which takes touches of its own) leaves the next round where it expects to be: the start
// button resumes the stage after the one cleared either way.
std::string ClearingScript() {
    std::string script = "ads banner nofill\nads interstitial nofill\n";
    for (int i = 0; i < kScriptRounds; ++i) {
        script +=
            "tap-object StartButton\nwait 0.3\ntap 540 300\nwait 0.5\ntap-answer\nwait 2\n"
            "tap-field ResultUI _nextButton\nwait 0.5\ntap 540 1500\nwait 0.5\n"
            "tap-field ClearUI _nextStageButton\nwait 0.5\n"
            "tap-field StageManager _backToMenuButton\nwait 0.5\n";
    }
    return script;
}

// The last progress a run's transcript reports as stored (the line follows the commit; one
// that did not reach the store is marked).
std::optional<int> LastReported(const std::string& transcript) {
    std::optional<int> last;
    std::istringstream lines(transcript);
    std::string line;
    const std::string key = " pref LastClearedStageIndex ";
    while (std::getline(lines, line)) {
        const std::size_t at = line.find(key);
        // A whole line, not one cut by the kill, and a write that reached the store.
        if (at != std::string::npos && !lines.eof() && !line.ends_with(" (not stored)")) {
            last = std::stoi(line.substr(at + key.size()));
        }
    }
    return last;
}

struct StoreState {
    std::string problem;  // empty when the store is sound
    std::optional<int> progress;
};

// Opens the store the way any SQLite reader would (replaying its journal), checks it and
// reads the progress, without the game's own repair.
StoreState ReadStore(const fs::path& file) {
    StoreState state;
    if (!fs::exists(file)) {
        return state;  // killed before the store was created
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.problem = std::string("does not open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return state;
    }
    sqlite3_busy_timeout(db, 2000);
    const auto query = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            row(statement);
            rc = SQLITE_OK;
        }
        if (rc != SQLITE_DONE && state.problem.empty()) {
            state.problem = std::string(sql) + ": " + sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    };
    std::string check;
    query("PRAGMA quick_check", [&](sqlite3_stmt* s) {
        check = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    });
    if (state.problem.empty() && check != "ok") {
        state.problem = "quick_check: " + check;
    }
    bool hasTable = false;
    query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
          [&](sqlite3_stmt*) { hasTable = true; });
    if (hasTable) {
        query(
            "SELECT type, value FROM prefs WHERE key = 'LastClearedStageIndex'",
            [&](sqlite3_stmt* s) {
                if (sqlite3_column_int(s, 0) != 0 || sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
                    state.problem = "LastClearedStageIndex is not stored as an integer";
                    return;
                }
                state.progress = sqlite3_column_int(s, 1);
            });
    }
    sqlite3_close(db);
    return state;
}

struct Worker {
    fs::path dir;
    int kills = 0;
    int progress = -2;  // below every stored value
    std::vector<std::string> failures;
};

// The program on the script, with its transcript (and anything it says on standard error) in
// `out`.
engine::testing::ProgramCall Call(const std::vector<std::string>& args, const fs::path& out) {
    engine::testing::ProgramCall call;
    call.program = HM_PROGRAM;
    call.args = args;
    call.outFile = out;
    call.errToOut = true;
    return call;
}

std::vector<std::string> RunArgs(const fs::path& script, const fs::path& dir) {
    return {"--headless", "--script", script.string(), "--data-dir", (dir / "data").string()};
}

// How long an uninterrupted run from a fresh store takes to store `clears` cleared stages, read
// from the store while it runs; nullopt if it never gets there.
std::optional<int> MillisecondsToStore(const fs::path& script, const fs::path& dir, int clears) {
    engine::testing::StartedProgram run(Call(RunArgs(script, dir), dir / "transcript.txt"));
    if (!run.started()) {
        return std::nullopt;
    }
    const Clock::time_point start = Clock::now();
    std::optional<int> elapsed;
    while (Clock::now() - start < std::chrono::seconds(30)) {
        const StoreState store = ReadStore(dir / "data" / "prefs.sqlite3");
        if (store.progress && *store.progress >= clears - 1) {
            elapsed = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start)
                    .count());
            break;
        }
        if (run.Poll()) {
            return std::nullopt;  // it ended by itself: the kills' check reports why
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.Kill();
    return elapsed;
}

void RunWorker(Worker& w, const fs::path& script, int maxKillMs, std::uint32_t seed,
               Clock::time_point end) {
    std::mt19937 random(seed);
    // The kills' window starts where the calibration put it. The machine's load can change
    // after the calibration (other programs start), and then every run of this worker may be
    // killed before it stores anything at all: a streak of runs whose transcripts report no
    // stored clear (eight in a row, which the calibrated window all but never gives) while
    // stages are left to clear widens this worker's window, so that its kills still land among
    // the writes.
    int windowMs = maxKillMs;
    int runsWithoutAStore = 0;
    const int lastStage = LastStage();
    const fs::path transcript = w.dir / "transcript.txt";
    const engine::testing::ProgramCall call = Call(RunArgs(script, w.dir), transcript);
    while (w.kills < kKillsPerWorker && Clock::now() < end && w.failures.size() < 5) {
        engine::testing::StartedProgram run(call);
        if (!run.started()) {
            w.failures.push_back(run.startError());
            return;
        }
        std::uniform_int_distribution<int> killAfter(kMinKillMs, windowMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfter(random)));
        const engine::testing::ProgramExit exit = run.Kill();
        const std::string out = TempDir::ReadFile(transcript);
        if (exit.signal != SIGKILL) {
            // The script outlasts every kill; a run that ended by itself went wrong.
            w.failures.push_back("a run ended before the kill with status " +
                                 std::to_string(exit.status) + ":\n" +
                                 out.substr(out.size() > 2000 ? out.size() - 2000 : 0));
            continue;
        }
        ++w.kills;
        const auto reported = LastReported(out);
        runsWithoutAStore = reported || w.progress >= lastStage ? 0 : runsWithoutAStore + 1;
        if (runsWithoutAStore >= 8) {
            windowMs = std::min(kMostMaxKillMs, windowMs * 3 / 2);
            runsWithoutAStore = 0;
        }
        const StoreState store = ReadStore(w.dir / "data" / "prefs.sqlite3");
        const std::string when = "after kill " + std::to_string(w.kills) + " in " + w.dir.string();
        if (!store.problem.empty()) {
            w.failures.push_back(when + ": the store " + store.problem);
            continue;
        }
        if (!store.progress) {
            if (w.progress > -2) {
                w.failures.push_back(when + ": the stored progress is gone");
            }
            continue;
        }
        const int stored = *store.progress;
        if (stored < -1 || stored > lastStage) {
            w.failures.push_back(when + ": the progress " + std::to_string(stored) +
                                 " was never written");
        }
        if (stored < w.progress) {
            w.failures.push_back(when + ": the progress went down from " +
                                 std::to_string(w.progress) + " to " + std::to_string(stored));
        }
        if (reported && stored < *reported) {
            w.failures.push_back(when + ": the run reported " + std::to_string(*reported) +
                                 " as stored, the store holds " + std::to_string(stored));
        }
        w.progress = std::max(w.progress, stored);
    }
}

TEST(CrashSafetyTest, KillsAtRandomMomentsNeverLoseOrCorruptCommittedProgress) {
    TempDir folder("crash");
    // A failed run leaves its stores and transcripts for a look.
    folder.KeepOnFailure();
    const fs::path& root = folder.path();
    const fs::path script = root / "clear-stages.hms";
    std::ofstream(script) << ClearingScript();

    const fs::path calibration = root / "calibration";
    fs::create_directories(calibration);
    const std::optional<int> toStore = MillisecondsToStore(script, calibration, kCalibrationClears);
    ASSERT_TRUE(toStore) << "an uninterrupted run did not store " << kCalibrationClears
                         << " clears:\n"
                         << TempDir::ReadFile(calibration / "transcript.txt");
    const int maxKillMs = std::clamp(*toStore * 5 / 4, kLeastMaxKillMs, kMostMaxKillMs);
    std::vector<Worker> workers(kWorkers);
    std::vector<std::thread> threads;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kWorkers; ++i) {
        workers[static_cast<std::size_t>(i)].dir = root / ("store" + std::to_string(i));
        fs::create_directories(workers[static_cast<std::size_t>(i)].dir);
        threads.emplace_back(RunWorker, std::ref(workers[static_cast<std::size_t>(i)]), script,
                             maxKillMs, static_cast<std::uint32_t>(17 + i),
                             start + kKillingTimeLimit);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    int kills = 0;
    for (const Worker& w : workers) {
        for (const std::string& failure : w.failures) {
            ADD_FAILURE() << failure;
        }
        kills += w.kills;
        // Progress was made between the kills: the kills landed on writes, not only on starts.
        EXPECT_GE(w.progress, 3) << w.dir;
        // The program itself reads the store the kills left behind.
        engine::testing::ProgramCall prefsGet;
        prefsGet.program = HM_PROGRAM;
        prefsGet.args = {"--data-dir", (w.dir / "data").string(), "prefs", "get",
                         "LastClearedStageIndex"};
        prefsGet.errToOut = true;
        const engine::testing::ProgramExit stored = engine::testing::RunProgram(prefsGet);
        EXPECT_EQ(stored.status, 0) << stored.Describe() << "\n" << stored.out;
        EXPECT_EQ(stored.out, std::to_string(w.progress) + "\n");
    }
    EXPECT_GE(kills, kWorkers * kKillsPerWorker)
        << "only " << kills << " kills in " << seconds << " s";
    std::printf(
        "%d kills in %.1f s, each within %d ms of the start (%d clears stored after %d "
        "ms); progress %d and %d\n",
        kills, seconds, maxKillMs, kCalibrationClears, *toStore, workers[0].progress,
        workers[1].progress);
}

}  // namespace
}  // namespace game
