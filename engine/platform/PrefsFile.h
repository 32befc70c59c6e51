#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/PrefsSql.h"

struct sqlite3;

#include "engine/base/Result.h"

namespace engine {

// Opening the prefs store file: the checks by which SQLite proves a file bad, the set-aside of
// such a file after saving its readable rows, and the read-only opening of the support command.
// Nothing here sets a file aside on any other failure.
class PrefsFile {
public:
    enum class Failure {
        None,
        Damaged,      // SQLite proves it bad: corrupt, not a database, or not our tables
        Unavailable,  // anything else (disk, handles, permissions, locks): leave the file alone
    };

    struct Opened {
        sqlite3* db = nullptr;  // set when failure is None; the caller closes it
        Failure failure = Failure::None;
        std::string reason;
        // The rows saved from a store that was set aside (already in `db` when it is set).
        prefs_sql::Values salvaged;
    };

    // Opens `file` for reading and writing in WAL mode, checks it, and in a new file creates
    // the table, with `seed`'s rows, in one transaction. Waits up to `busyMs` for other
    // connections' locks.
    [[nodiscard]] static Opened Open(const std::filesystem::path& file,
                                     const prefs_sql::Values* seed, int busyMs);
    // Opens the store of `dataDir` under the folder's lock; a file that SQLite proves bad is
    // checked again there, its readable rows saved, and it is set aside (logged) for a fresh one
    // that starts with those rows.
    [[nodiscard]] static Opened OpenInFolder(const std::filesystem::path& dataDir, int busyMs);
    // A connection for reading only; `empty`: the file has no prefs table yet.
    struct ReadOnly {
        sqlite3* db = nullptr;
        bool empty = false;
    };
    // The file opened for reading only and checked like Open, changing nothing in its folder;
    // an error saying why when it cannot be.
    [[nodiscard]] static Result<ReadOnly> OpenReadOnly(const std::filesystem::path& file);
    // Every row of a damaged store that still reads, through the table and through its index.
    [[nodiscard]] static prefs_sql::Values Salvage(const std::filesystem::path& file);
    // Renames the store and its journal files to "<file>.corrupt-<UTC time>[-n]"; gives the
    // new name of the store.
    static Result<std::filesystem::path> SetAside(const std::filesystem::path& file);
};

}  // namespace engine
