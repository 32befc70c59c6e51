#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

#include "engine/base/Result.h"

namespace engine {

// The stored type of a pref; the numbers are the values of the store's "type" column.
enum class PrefType : int { Int = 0, Float = 1, String = 2 };

// Index order matches PrefType.
using PrefValue = std::variant<std::int32_t, float, std::string>;

[[nodiscard]] PrefType PrefTypeOf(const PrefValue& value);
[[nodiscard]] std::string_view PrefTypeName(PrefType type);  // "int", "float", "string"
// Integers in decimal, floats in their shortest round-trip form, strings as they are.
[[nodiscard]] std::string PrefValueText(const PrefValue& value);

struct PrefEntry {
    std::string key;
    PrefType type;
    std::string value;  // as PrefValueText gives it

    bool operator==(const PrefEntry&) const = default;
};

// A pref that reached the store file, as PlayerPrefs reports it: the key and the value as text
// ("absent" for a deletion).
struct SavedWrite {
    std::string key;
    std::string valueText;
};

// The key-value store behind PlayerPrefs: one SQLite table with one row per key (WAL journal,
// synchronous=FULL, every write its own transaction), or a plain map for the memory store.
//
// The store file is set aside (renamed, with its journal files) only when SQLite proves it bad:
// SQLITE_CORRUPT or SQLITE_NOTADB, a quick_check that reports anything but "ok", or tables that
// are not this store's; the rows that still read are copied into the fresh store first. Any
// other failure (a full disk, an I/O error, too few file handles, a read-only folder, another
// process's lock) leaves the file as it is:
// - at opening, the store runs from memory for the whole run, starting from the rows that could
//   be read; nothing is written to the file, since the run's values rest on what it could read;
// - a failed write is kept in an in-memory overlay (so it reads back) and tried again with the
//   next write, by RetryUnsaved, and when the store closes; a rising key (Options) is then never
//   written below what the file holds at that moment;
// - a failed read of a key holds every later write in memory for the rest of the run: the game
//   may have acted on a default in place of a stored value, and must not write over it.
// Two processes on one data folder share the file through SQLite's locking; a set-aside happens
// under a lock of the folder, after checking the file again, so that one process never renames
// a store that another has just made.
class PrefsStore {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite3";

    struct Options {
        // How long a write waits for another connection's lock before it counts as failed.
        // The game writes on its main thread, so a frame waits at most this long.
        int writeBusyMs = 3;
        // Integer keys whose stored value is the player's progress and only ever goes up. A
        // change kept in memory (after a failed write) and written later does not lower such a
        // key below what the file holds by then, which another copy of the game may have
        // raised meanwhile: the larger value stays. Every other pending change is written as
        // it was made, the run's latest word on its key.
        std::vector<std::string> risingKeys;
    };

    // The store in `dataDir`/prefs.sqlite3, creating the folder; never fails (see above).
    [[nodiscard]] static std::unique_ptr<PrefsStore> OpenFolder(
        const std::filesystem::path& dataDir, Options options);
    [[nodiscard]] static std::unique_ptr<PrefsStore> OpenFolder(
        const std::filesystem::path& dataDir) {
        return OpenFolder(dataDir, Options{});
    }
    [[nodiscard]] static std::unique_ptr<PrefsStore> InMemory();
    // The store file `file` opened for reading only: nothing in its folder changes (no journal
    // mode set, no table created, nothing set aside, no journal files left behind, except the
    // -shm index that SQLite needs beside a -wal file that has none). An error saying why when
    // the file is missing or is not a sound store. A file without the prefs table (a new, empty
    // one) reads as an empty store. Writes to it are not saved.
    [[nodiscard]] static Result<std::unique_ptr<PrefsStore>> OpenReadOnly(
        const std::filesystem::path& file);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Replaces Options::risingKeys for the writes from here on.
    void SetRisingKeys(std::vector<std::string> keys) { options_.risingKeys = std::move(keys); }

    [[nodiscard]] std::optional<PrefValue> Get(std::string_view key);
    // Each returns true when the change reached the store file (always for the memory store).
    bool Set(std::string_view key, const PrefValue& value);
    bool Delete(std::string_view key);
    bool DeleteAll();
    // Every pref, ordered by key (bytewise), as this run sees it.
    [[nodiscard]] std::vector<PrefEntry> List();
    // Every pref as the store file holds it: what the next launch would read. For the memory
    // store, what List gives; for a store running from memory after a failed opening, the rows
    // read at opening.
    [[nodiscard]] std::vector<PrefEntry> ListStored();

    // Keeps every further change of this run in memory, for the reason given (logged once): the
    // game acted on something other than the stored value of a key, and must not write over it.
    void HoldWrites(std::string reason);

    // True when the key's value is this run's change, not yet in the file.
    [[nodiscard]] bool IsPending(std::string_view key) const { return overlay_.contains(key); }

    // Tries once more to write what is only in memory; true when nothing is left unsaved.
    bool RetryUnsaved();
    // Moves what the -wal journal holds into the store file and empties the journal, so that a
    // copy of the folder stays small (the browser copies it to IndexedDB after each write).
    // False, with lastError() saying why, when it could not (another connection reading, a
    // failing file); the journal then keeps its rows and nothing is lost.
    bool Checkpoint();
    // The earlier unsaved writes that the last Set, Delete, DeleteAll or RetryUnsaved wrote out,
    // in key order; taking them empties the list.
    [[nodiscard]] std::vector<SavedWrite> TakeSaved();

    // False for the memory store and for a store running from memory after a failed opening.
    [[nodiscard]] bool persistent() const { return db_ != nullptr; }
    // True when the store was meant to write to a file (OpenFolder), whether or not it can.
    [[nodiscard]] bool backedByFile() const { return !file_.empty(); }
    // True while a change is only in memory though the store was meant to keep it in its file;
    // lastError() says why.
    [[nodiscard]] bool hasUnsavedChanges() const { return backedByFile() && HasPending(); }
    // True when the last Get or List could not read the store file (what it gave may be
    // incomplete); lastError() says why.
    [[nodiscard]] bool readFailed() const { return readFailed_; }
    // Why the last failed read or write of the store file failed.
    [[nodiscard]] const std::string& lastError() const { return lastError_; }
    // The store file; empty for the memory store.
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

private:
    PrefsStore() = default;

    struct Statements;
    using Map = std::map<std::string, std::optional<PrefValue>, std::less<>>;

    Result<> Attach(sqlite3* db, const std::filesystem::path& file);
    bool Run(sqlite3_stmt* statement);  // to its end; false with lastError_ set
    bool WriteRow(std::string_view key, const PrefValue* value);
    bool FlushOverlay();
    bool Write(std::string_view key, std::optional<PrefValue> value, std::string_view what);
    [[nodiscard]] bool HasPending() const { return !overlay_.empty() || overlayHidesDisk_; }
    [[nodiscard]] bool CanWrite() const { return db_ != nullptr && holdReason_.empty(); }
    void LogWriteFailure(std::string_view what);
    // In FlushOverlay's transaction: true when the file holds a larger value of a rising key
    // than the pending `value`, which is then not written.
    bool DiskHoldsMore(const std::string& key, const std::optional<PrefValue>& value,
                       std::int32_t& onDisk);
    std::map<std::string, PrefValue, std::less<>> ReadRows(bool& ok);

    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::filesystem::path file_;
    Options options_;
    // Values not (yet) on disk: a key mapped to nullopt was deleted. For the memory store this
    // map is the whole store.
    Map overlay_;
    // For a store running from memory after a failed opening: the rows read at opening.
    std::map<std::string, PrefValue, std::less<>> opened_;
    // A DeleteAll that did not reach the disk: rows still on disk are stale.
    bool overlayHidesDisk_ = false;
    bool readFailed_ = false;
    // Why writes stay in memory for the rest of the run (empty while they may reach the disk).
    std::string holdReason_;
    std::vector<SavedWrite> saved_;
    std::string lastError_;
};

}  // namespace engine
