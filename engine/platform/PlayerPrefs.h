#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PrefsStore.h"

namespace engine {

// The game's persistent key-value prefs: a facade over the current run's PrefsStore.
//
// Nothing here throws and nothing crashes the game on its own data: a store that SQLite proves
// bad is set aside, any other failure leaves it as it is and keeps the run's changes in memory
// (see PrefsStore), and every failure is logged. Before Open or OpenInMemory the first call
// opens a memory store, so tests and tools can use prefs without setting anything up. A read of
// a key stored with another type gives the value where it reads as the type asked for without
// doubt (the text '5' as an int, the int 5 as a float or as the text "5"); otherwise the default,
// logged, and the run then keeps every change in memory so that nothing overwrites the value.
class PlayerPrefs {
public:
    // The store "prefs.sqlite3" in `dataDir`, which is created when missing. Closes the open one.
    static void Open(const std::filesystem::path& dataDir);
    static void OpenInMemory();
    static void Close();
    [[nodiscard]] static bool IsOpen();
    // True when the open store writes to a file (false for the memory store and the fallback).
    [[nodiscard]] static bool IsPersistent();

    // Integer keys that only ever go up (the player's progress): a change that had to wait in
    // memory never lowers one below what the store file holds when it is written at last (see
    // PrefsStore::Options). Applies to the open store and to those the run opens afterwards.
    static void SetRisingKeys(std::vector<std::string> keys);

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
    // Every pref with its type and value as text, ordered by key, as this run sees it.
    [[nodiscard]] static std::vector<PrefEntry> List();
    // Every pref as the store file holds it, which is what the next launch would read (for the
    // memory store, what List gives).
    [[nodiscard]] static std::vector<PrefEntry> ListStored();

    // True while a change of this run is only in memory, though the store was opened on a data
    // folder (a write failed, or the store could not be opened).
    [[nodiscard]] static bool HasUnsavedChanges();
    // 0 while nothing is unsaved; otherwise a number that stays the same while changes stay
    // unsaved and grows each time unsaved changes begin again after all were saved.
    [[nodiscard]] static std::uint32_t UnsavedEpisode();
    // Called once a frame with the game time: writes what is only in memory, at most once every
    // kRetrySeconds, each attempt waiting only briefly for a lock.
    static void RetryUnsaved(double now);
    static constexpr double kRetrySeconds = 1.0;
    // Empties the store's -wal journal into its file (PrefsStore::Checkpoint); false when the
    // store has no file or could not. Nothing is lost either way.
    static bool Checkpoint();

    // Called after every write with the key, the value as text (PrefValueText) and whether the
    // change reached the store file (always true for the memory store); a deletion reports
    // "absent", and DeleteAll reports each key that was there. A change that was kept in memory
    // and is written later is reported again then, as stored.
    using WriteListener =
        std::function<void(const std::string& key, const std::string& valueText, bool stored)>;
    static int AddWriteListener(WriteListener listener);
    static void RemoveWriteListener(int id);

    // $XDG_DATA_HOME/hollowmere, else $HOME/.local/share/hollowmere, else ./hollowmere-data.
    [[nodiscard]] static std::filesystem::path DefaultDataDir();
};

}  // namespace engine
