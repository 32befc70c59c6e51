// What one prefs write costs the frame that makes it: stored (a committed transaction with its
// sync), and failed because another process holds the store's write lock (the game gives up
// after a few milliseconds and keeps the change in memory).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder() {
    std::string pattern = (fs::temp_directory_path() / "hm-prefs-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

void BM_PrefsWrite(benchmark::State& state) {
    const fs::path dir = FreshFolder();
    engine::PlayerPrefs::Open(dir);
    int value = 0;
    for (auto _ : state) {
        engine::PlayerPrefs::SetInt("LastClearedStageIndex", ++value);
    }
    engine::PlayerPrefs::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMillisecond);

void BM_PrefsWriteUnderLock(benchmark::State& state) {
    const fs::path dir = FreshFolder();
    engine::PlayerPrefs::Open(dir);
    engine::PlayerPrefs::SetInt("LastClearedStageIndex", 0);
    sqlite3* other = nullptr;
    sqlite3_open((dir / "prefs.sqlite3").c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    engine::Log::SetConsoleEnabled(false);  // one error line per failed write
    int value = 0;
    for (auto _ : state) {
        engine::PlayerPrefs::SetInt("LastClearedStageIndex", ++value);
    }
    engine::Log::SetConsoleEnabled(true);
    if (!engine::PlayerPrefs::HasUnsavedChanges()) {
        state.SkipWithError("the writes were stored despite the lock");
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    engine::PlayerPrefs::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsWriteUnderLock)->Unit(benchmark::kMillisecond);

}  // namespace
