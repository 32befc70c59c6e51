// Opening an arbitrary file as the prefs store: it is used or set aside, never trusted.
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetConsoleEnabled(false);
    const auto dir = FuzzScratch() / "prefs";
    std::filesystem::remove_all(dir);
    WriteFuzzFile(dir / "prefs.sqlite3", data, size);
    engine::PlayerPrefs::Open(dir);
    (void)engine::PlayerPrefs::GetInt("LastClearedStageIndex", 0);
    engine::PlayerPrefs::SetInt("LastClearedStageIndex", 3);
    (void)engine::PlayerPrefs::List();
    engine::PlayerPrefs::Close();
    return 0;
}
