#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PrefsStore.h"

namespace engine {

// The game's persistent key-value prefs: a process-wide facade over one PrefsStore.
//
// Nothing here throws and nothing crashes the game on its own data: a store that cannot be used
// is replaced (see PrefsStore) and any failure is logged. Before Open or OpenInMemory the first
// call opens a memory store, so tests and tools can use prefs without setting anything up.
// A read of a key stored with another type gives the default.
class PlayerPrefs {
public:
    // The store "prefs.sqlite3" in `dataDir`, which is created when missing. Closes the open one.
    static void Open(const std::filesystem::path& dataDir);
    static void OpenInMemory();
    static void Close();
    [[nodiscard]] static bool IsOpen();
    // True when the open store writes to a file (false for the memory store and the fallback).
    [[nodiscard]] static bool IsPersistent();

    [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetInt(std::string_view key, std::int32_t value);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    [[nodiscard]] static std::string GetString(std::string_view key,
                                               std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every pref with its type and value as text, ordered by key (for the support command).
    [[nodiscard]] static std::vector<PrefEntry> List();

    // Called after every write with the key and the value as text (PrefValueText); a deletion
    // reports "absent", and DeleteAll reports each key that was there.
    using WriteListener = std::function<void(const std::string& key, const std::string& valueText)>;
    static int AddWriteListener(WriteListener listener);
    static void RemoveWriteListener(int id);

    // $XDG_DATA_HOME/hollowmere, else $HOME/.local/share/hollowmere, else ./hollowmere-data.
    [[nodiscard]] static std::filesystem::path DefaultDataDir();
};

}  // namespace engine
