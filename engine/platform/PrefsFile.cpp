#include "engine/platform/PrefsFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/FolderLock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_sql::ErrorText;
using prefs_sql::Exec;
using prefs_sql::Rows;

// Another launch holds the folder's lock only while it opens the store.
constexpr int kFolderLockWaitMs = 3000;
constexpr int kReadOnlyBusyMs = 200;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    const std::size_t n = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text.data(), n);
}

// The file's name as a URI, so that query parameters can follow; every byte but letters,
// digits, "/" and "-._~" is percent-encoded.
std::string FileUri(const fs::path& file) {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    if (ec) {
        absolute = file;
    }
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : absolute.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' || c == '_' ||
                           c == '~';
        if (plain) {
            uri += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0x0f];
        }
    }
    return uri;
}

// True when the file starts with the SQLite header of a database in WAL mode. Plain POSIX
// reads: this runs when file handles may be short, and needs only one.
bool IsWalDatabase(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::array<char, 20> header{};
    const ssize_t n = ::pread(fd, header.data(), header.size(), 0);
    ::close(fd);
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    return n == static_cast<ssize_t>(header.size()) &&
           std::string_view(header.data(), kMagic.size()) == kMagic && header[19] == 2;
}

// quick_check reports a page that it could not read as a row, with the error code: a disk that
// fails a read proves nothing about the file.
bool CheckHitReadError(const Rows& check) {
    constexpr std::string_view kCode = "error code=";
    for (const auto& row : check) {
        for (const std::string& text : row) {
            for (std::size_t at = text.find(kCode); at != std::string::npos;
                 at = text.find(kCode, at + 1)) {
                const int code = std::atoi(text.c_str() + at + kCode.size());
                if (!prefs_sql::ProvesDamage(code)) {
                    return true;
                }
            }
        }
    }
    return false;
}

PrefsFile::Failure Classify(int rc) {
    return prefs_sql::ProvesDamage(rc) ? PrefsFile::Failure::Damaged
                                       : PrefsFile::Failure::Unavailable;
}

// Creates the table if it is missing and fills a new one with `seed`, in one transaction, and
// checks the schema inside it: another process may be doing the same at the same moment.
int CreateTable(sqlite3* db, const prefs_sql::Values* seed, std::string& problem) {
    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        return rc;
    }
    bool empty = false;
    problem = prefs_sql::SchemaProblem(db, empty, rc);
    if (rc == SQLITE_OK && problem.empty()) {
        rc = Exec(db, prefs_sql::kCreateTable);
    }
    if (rc == SQLITE_OK && problem.empty() && empty && seed != nullptr && !seed->empty()) {
        sqlite3_stmt* insert = nullptr;
        rc = sqlite3_prepare_v2(db, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                                &insert, nullptr);
        for (auto it = seed->begin(); rc == SQLITE_OK && it != seed->end(); ++it) {
            prefs_sql::BindText(insert, 1, it->first);
            prefs_sql::BindValue(insert, 2, it->second);
            rc = sqlite3_step(insert);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    if (rc == SQLITE_OK && problem.empty()) {
        rc = Exec(db, "COMMIT");
    }
    if (sqlite3_get_autocommit(db) == 0) {
        Exec(db, "ROLLBACK");
    }
    return rc;
}

}  // namespace

PrefsFile::Opened PrefsFile::Open(const fs::path& file, const prefs_sql::Values* seed, int busyMs) {
    Opened result;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    const auto fail = [&](Failure failure, std::string reason) {
        sqlite3_close(db);
        result.failure = failure;
        result.reason = std::move(reason);
        return result;
    };
    if (rc != SQLITE_OK) {
        return fail(Classify(rc), ErrorText(db, rc));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyMs);
    // Until the file passes the checks, closing must not delete its -wal file: a store that
    // is set aside keeps all of its files.
    int persistWal = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);

    // Checked twice before it counts as damaged: a report made of a passing read error would
    // not come again.
    Rows check;
    for (int attempt = 0; attempt < 2; ++attempt) {
        check.clear();
        rc = Exec(db, "PRAGMA quick_check", &check);
        if (rc != SQLITE_OK) {
            return fail(Classify(rc), ErrorText(db, rc));
        }
        if (check.size() == 1 && !check[0].empty() && check[0][0] == "ok") {
            break;
        }
    }
    if (check.size() != 1 || check[0].empty() || check[0][0] != "ok") {
        std::string first = check.empty() || check[0].empty() ? "no result" : check[0][0];
        return fail(CheckHitReadError(check) ? Failure::Unavailable : Failure::Damaged,
                    "integrity check failed: " + first);
    }
    bool empty = false;
    std::string problem = prefs_sql::SchemaProblem(db, empty, rc);
    if (rc != SQLITE_OK) {
        return fail(Classify(rc), problem);
    }
    if (!problem.empty()) {
        return fail(Failure::Damaged, problem);
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        return fail(Failure::Unavailable, "the file or its folder is read-only");
    }

    Rows mode;
    rc = Exec(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) {
        return fail(Classify(rc), ErrorText(db, rc));
    }
    if (mode.empty() || mode[0].empty() || mode[0][0] != "wal") {
        Log::Warning("Prefs store " + file.string() + " does not support the WAL journal; using " +
                     (mode.empty() || mode[0].empty() ? std::string("the default") : mode[0][0]) +
                     ".");
    }
    rc = Exec(db, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK && empty) {
        rc = CreateTable(db, seed, problem);
        if (rc == SQLITE_OK && !problem.empty()) {
            return fail(Failure::Damaged, problem);
        }
    }
    if (rc != SQLITE_OK) {
        return fail(Classify(rc), ErrorText(db, rc));
    }
    persistWal = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    result.db = db;
    return result;
}

PrefsFile::Opened PrefsFile::OpenInFolder(const fs::path& dataDir, int busyMs) {
    const fs::path file = dataDir / PrefsStore::kFileName;
    const FolderLock lock(dataDir, kFolderLockWaitMs);
    Opened opened = Open(file, nullptr, busyMs);
    if (opened.failure != Failure::Damaged) {
        return opened;
    }
    if (!lock.locked()) {
        opened.failure = Failure::Unavailable;
        opened.reason += "; it is not set aside, since " + lock.error();
        return opened;
    }
    const std::string damage = opened.reason;
    prefs_sql::Values rows = Salvage(file);
    const Result<fs::path> setAside = SetAside(file);
    if (!setAside) {
        opened.failure = Failure::Unavailable;
        opened.reason += "; it could not be moved aside (" + setAside.error() + ")";
        opened.salvaged = std::move(rows);
        return opened;
    }
    const fs::path& aside = *setAside;
    Opened fresh = Open(file, &rows, busyMs);
    const std::string saved =
        std::to_string(rows.size()) + (rows.size() == 1 ? " pref that could" : " prefs that could");
    if (fresh.failure == Failure::None) {
        Log::Error("Prefs store " + file.string() + " is damaged (" + damage +
                   "); it was moved aside to " + aside.string() + ", and the " + saved +
                   " still be read were copied into a fresh store.");
    } else {
        Log::Error("Prefs store " + file.string() + " is damaged (" + damage +
                   "); it was moved aside to " + aside.string() +
                   ", but a fresh store could not be made (" + fresh.reason + "); the " + saved +
                   " still be read are kept in memory for this run.");
    }
    fresh.salvaged = std::move(rows);
    return fresh;
}

Result<PrefsFile::ReadOnly> PrefsFile::OpenReadOnly(const fs::path& file) {
    // A WAL store with no -wal file beside it is closed by every connection and holds all of
    // its rows in the file itself. A read-only connection would create -wal and -shm files and,
    // never allowed the lock that removes them at closing, leave them behind; read as immutable
    // it creates nothing. So it is when something other than a file stands where the -wal goes:
    // SQLite could never have written one. Otherwise those files are there already (the store
    // is open elsewhere, and its newest rows may be in the -wal) or never made (a rollback
    // journal).
    std::error_code ec;
    const bool immutable =
        IsWalDatabase(file) && !fs::is_regular_file(WithSuffix(file, "-wal"), ec);
    const std::string uri = FileUri(file) + (immutable ? "?immutable=1" : "?mode=ro");
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    const auto fail = [&](std::string reason) -> Result<ReadOnly> {
        sqlite3_close(db);
        return Error(std::move(reason));
    };
    if (rc != SQLITE_OK) {
        return fail(ErrorText(db, rc));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kReadOnlyBusyMs);
    Rows check;
    rc = Exec(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) {
        return fail(ErrorText(db, rc));
    }
    if (check.size() != 1 || check[0].empty() || check[0][0] != "ok") {
        return fail("integrity check failed: " +
                    (check.empty() || check[0].empty() ? std::string("no result") : check[0][0]));
    }
    bool empty = false;
    std::string problem = prefs_sql::SchemaProblem(db, empty, rc);
    if (!problem.empty()) {
        return fail(problem);
    }
    return ReadOnly{db, empty};
}

prefs_sql::Values PrefsFile::Salvage(const fs::path& file) {
    prefs_sql::Values rows;
    sqlite3* db = nullptr;
    const std::string uri = FileUri(file) + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_busy_timeout(db, kReadOnlyBusyMs);
    // The table itself first; then through the key index, which may reach rows past a damaged
    // page of the table. Each scan keeps what it read before an error stops it.
    for (const char* sql : {"SELECT key, type, value FROM prefs NOT INDEXED",
                            "SELECT key, type, value FROM prefs ORDER BY key"}) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                if (auto value = prefs_sql::DecodeValue(statement, 1, 2)) {
                    rows.try_emplace(prefs_sql::ColumnBytes(statement, 0), std::move(*value));
                }
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

Result<fs::path> PrefsFile::SetAside(const fs::path& file) {
    const std::string stamp = ".corrupt-" + UtcStamp();
    fs::path aside = WithSuffix(file, stamp);
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec); ++n) {
        aside = WithSuffix(file, stamp + "-" + std::to_string(n));
    }
    if (fs::exists(file, ec)) {
        fs::rename(file, aside, ec);
        if (ec) {
            return Error(ec.message(), ec);
        }
    }
    // A journal file left behind would be replayed into the fresh store, so one that cannot be
    // moved is removed.
    for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path from = WithSuffix(file, suffix);
        if (!fs::exists(from, ec)) {
            continue;
        }
        fs::rename(from, WithSuffix(aside, suffix), ec);
        if (ec) {
            fs::remove_all(from, ec);
            if (ec) {
                return Error(
                    "the file " + from.string() + " could not be moved or removed: " + ec.message(),
                    ec);
            }
        }
    }
    return aside;
}

}  // namespace engine
