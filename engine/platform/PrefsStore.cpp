#include "engine/platform/PrefsStore.h"
#include "engine/core/Ascii.h"

#include <sqlite3.h>

#include <array>
#include <charconv>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A write waits this long for another connection's lock before it counts as failed; short,
// because writes happen on the main thread.
constexpr int kBusyTimeoutMs = 200;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// Resets a prepared statement when the scope ends, however it ends.
class StatementScope {
public:
    explicit StatementScope(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementScope() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* statement_;
};

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    text += " (SQLite code " + std::to_string(rc) + ")";
    return text;
}

// Binds text by pointer and length, so that any bytes (quotes, SQL, NUL) are stored verbatim.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, data, static_cast<sqlite3_uint64>(text.size()),
                               SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (data == nullptr || size <= 0) {
        return {};
    }
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Built in place: GCC 12 with the sanitizers warns on moving a temporary variant here.
template <PrefType Type, typename T>
std::optional<PrefValue> Decoded(T&& value) {
    return std::optional<PrefValue>(
        std::in_place, std::in_place_index<static_cast<std::size_t>(Type)>, std::forward<T>(value));
}

// A row's (type, value) columns as a pref; nullopt for a row no version of the store writes.
std::optional<PrefValue> DecodeValue(sqlite3_stmt* statement, int typeColumn, int valueColumn) {
    const sqlite3_int64 type = sqlite3_column_int64(statement, typeColumn);
    const int storage = sqlite3_column_type(statement, valueColumn);
    switch (type) {
        case static_cast<sqlite3_int64>(PrefType::Int): {
            if (storage != SQLITE_INTEGER) {
                return std::nullopt;
            }
            const sqlite3_int64 v = sqlite3_column_int64(statement, valueColumn);
            if (v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max()) {
                return std::nullopt;
            }
            return Decoded<PrefType::Int>(static_cast<std::int32_t>(v));
        }
        case static_cast<sqlite3_int64>(PrefType::Float):
            // SQLite stores a NaN as NULL.
            if (storage == SQLITE_NULL) {
                return Decoded<PrefType::Float>(std::numeric_limits<float>::quiet_NaN());
            }
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
                return std::nullopt;
            }
            return Decoded<PrefType::Float>(
                static_cast<float>(sqlite3_column_double(statement, valueColumn)));
        case static_cast<sqlite3_int64>(PrefType::String):
            if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) {
                return std::nullopt;
            }
            return Decoded<PrefType::String>(ColumnBytes(statement, valueColumn));
        default:
            return std::nullopt;
    }
}

using Rows = std::vector<std::vector<std::string>>;

// Runs one statement of the setup (no parameters); fills `rows` with its text columns.
int Exec(sqlite3* db, const char* sql, Rows* rows = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return rc;
    }
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (rows != nullptr) {
            std::vector<std::string>& row = rows->emplace_back();
            const int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c) {
                row.push_back(ColumnBytes(statement, c));
            }
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// What kept a store file from being used.
enum class OpenFailure {
    None,
    Unusable,     // the file is there but is not a sound store of ours: set it aside
    Unavailable,  // the folder cannot hold a store, or the store is busy: leave it alone
};

struct OpenResult {
    sqlite3* db = nullptr;
    OpenFailure failure = OpenFailure::None;
    std::string reason;
};

OpenFailure Classify(int rc, bool fileExisted) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return OpenFailure::Unavailable;
        default:
            return fileExisted ? OpenFailure::Unusable : OpenFailure::Unavailable;
    }
}

// Checks the tables: none (a new store) or exactly our table. Empty string when sound.
std::string SchemaProblem(sqlite3* db, bool& empty, int& rc) {
    Rows objects;
    rc = Exec(db,
              "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
              &objects);
    if (rc != SQLITE_OK) {
        return ErrorText(db, rc);
    }
    empty = objects.empty();
    if (empty) {
        return {};
    }
    for (const auto& object : objects) {
        if (object.size() != 2 || object[0] != "table" || object[1] != "prefs") {
            return "unexpected schema: it holds " + object[0] + " \"" + object[1] + "\"";
        }
    }
    Rows columns;  // cid, name, type, notnull, dflt_value, pk
    rc = Exec(db, "PRAGMA table_info(prefs)", &columns);
    if (rc != SQLITE_OK) {
        return ErrorText(db, rc);
    }
    const std::array<std::array<std::string_view, 3>, 3> expected{{
        {"key", "TEXT", "1"},
        {"type", "INTEGER", "0"},
        {"value", "", "0"},
    }};
    bool matches = columns.size() == expected.size();
    for (std::size_t i = 0; matches && i < expected.size(); ++i) {
        const auto& column = columns[i];
        matches = column.size() == 6 && column[1] == expected[i][0] &&
                  Ascii::EqualsIgnoreCase(column[2], expected[i][1]) && column[5] == expected[i][2];
    }
    if (!matches) {
        return "unexpected schema: the table \"prefs\" does not have the columns key, type, value";
    }
    return {};
}

OpenResult TryOpen(const fs::path& file) {
    std::error_code ec;
    const bool existed = fs::exists(file, ec);
    OpenResult result;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    const auto fail = [&](OpenFailure failure, std::string reason) {
        sqlite3_close(db);
        result.failure = failure;
        result.reason = std::move(reason);
        return result;
    };
    if (rc != SQLITE_OK) {
        return fail(Classify(rc, existed), ErrorText(db, rc));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file passes the checks, closing must not delete its -wal file: a store that
    // is set aside keeps all of its files.
    int persistWal = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);

    Rows check;
    rc = Exec(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) {
        return fail(Classify(rc, existed), ErrorText(db, rc));
    }
    if (check.size() != 1 || check[0].empty() || check[0][0] != "ok") {
        std::string first = check.empty() || check[0].empty() ? "no result" : check[0][0];
        return fail(OpenFailure::Unusable, "integrity check failed: " + first);
    }

    bool empty = false;
    std::string problem = SchemaProblem(db, empty, rc);
    if (!problem.empty()) {
        return fail(rc != SQLITE_OK ? Classify(rc, existed) : OpenFailure::Unusable, problem);
    }

    Rows mode;
    rc = Exec(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) {
        return fail(Classify(rc, existed), ErrorText(db, rc));
    }
    if (mode.empty() || mode[0].empty() || mode[0][0] != "wal") {
        Log::Warning("Prefs store " + file.string() + " does not support the WAL journal; using " +
                     (mode.empty() || mode[0].empty() ? std::string("the default") : mode[0][0]) +
                     ".");
    }
    rc = Exec(db, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK && empty) {
        rc = Exec(db, kCreateTable);
    }
    if (rc != SQLITE_OK) {
        return fail(Classify(rc, existed), ErrorText(db, rc));
    }
    persistWal = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    result.db = db;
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

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// Renames the store and its -wal/-shm files to "<file>.corrupt-<UTC time>[-n]". A journal file
// left behind would be replayed into the fresh store, so one that cannot be moved is removed.
bool SetAside(const fs::path& file, fs::path& aside, std::string& error) {
    const std::string stamp = ".corrupt-" + UtcStamp();
    aside = WithSuffix(file, stamp);
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec); ++n) {
        aside = WithSuffix(file, stamp + "-" + std::to_string(n));
    }
    if (fs::exists(file, ec)) {
        fs::rename(file, aside, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path from = WithSuffix(file, suffix);
        if (!fs::exists(from, ec)) {
            continue;
        }
        fs::rename(from, WithSuffix(aside, suffix), ec);
        if (ec) {
            fs::remove_all(from, ec);
            if (ec) {
                error =
                    "the file " + from.string() + " could not be moved or removed: " + ec.message();
                return false;
            }
        }
    }
    return true;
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

// True when the file starts with the SQLite header of a database in WAL mode.
bool IsWalDatabase(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 20> header{};
    if (!in.read(header.data(), header.size())) {
        return false;
    }
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    return std::string_view(header.data(), kMagic.size()) == kMagic && header[19] == 2;
}

}  // namespace

struct PrefsStore::Statements {
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* list = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {select, upsert, remove, removeAll, list, begin, commit, rollback}) {
            sqlite3_finalize(s);
        }
    }

    int Prepare(sqlite3* db) {
        const std::pair<sqlite3_stmt**, const char*> all[] = {
            {&select, "SELECT type, value FROM prefs WHERE key = ?1"},
            {&upsert,
             "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
             "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            {&removeAll, "DELETE FROM prefs"},
            {&list, "SELECT key, type, value FROM prefs ORDER BY key"},
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
        };
        for (const auto& [statement, sql] : all) {
            const int rc =
                sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            if (rc != SQLITE_OK) {
                return rc;
            }
        }
        return SQLITE_OK;
    }
};

PrefType PrefTypeOf(const PrefValue& value) {
    return static_cast<PrefType>(value.index());
}

std::string_view PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "int";
}

std::string PrefValueText(const PrefValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*i);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        std::array<char, 32> text{};
        const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), *f);
        return ec == std::errc{} ? std::string(text.data(), end) : std::string("nan");
    }
    return std::get<std::string>(value);
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore());
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFolder(const fs::path& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("Data folder " + dataDir.string() + " could not be created (" + ec.message() +
                   "); prefs are kept in memory for this run.");
        return InMemory();
    }
    const fs::path file = dataDir / kFileName;
    for (int attempt = 0; attempt < 2; ++attempt) {
        OpenResult opened = TryOpen(file);
        if (opened.failure == OpenFailure::None) {
            std::unique_ptr<PrefsStore> store(new PrefsStore());
            std::string reason;
            if (store->Attach(opened.db, file, reason)) {
                return store;
            }
            opened.failure = OpenFailure::Unavailable;
            opened.reason = reason;
        }
        if (opened.failure == OpenFailure::Unusable && attempt == 0) {
            fs::path aside;
            std::string error;
            if (SetAside(file, aside, error)) {
                Log::Error("Prefs store " + file.string() + " is unusable (" + opened.reason +
                           "); it was moved aside to " + aside.string() +
                           " and a fresh store was created.");
                continue;
            }
            Log::Error("Prefs store " + file.string() + " is unusable (" + opened.reason +
                       ") and could not be moved aside (" + error +
                       "); prefs are kept in memory for this run.");
            return InMemory();
        }
        Log::Error("Prefs store " + file.string() + " could not be opened (" + opened.reason +
                   "); prefs are kept in memory for this run.");
        return InMemory();
    }
    return InMemory();
}

std::unique_ptr<PrefsStore> PrefsStore::OpenReadOnly(const fs::path& file, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) {
        error = "there is no such file";
        return nullptr;
    }
    if (!fs::is_regular_file(status)) {
        error = "it is not a file";
        return nullptr;
    }
    if (fs::file_size(file, ec) == 0 && !ec) {
        return InMemory();  // what SQLite reads as an empty database
    }
    // A WAL store with no -wal file beside it is closed by every connection and holds all of
    // its rows in the file itself. A read-only connection would create -wal and -shm files and,
    // never allowed the lock that removes them at closing, leave them behind; read as immutable
    // it creates nothing. Otherwise those files are there already (the store is open
    // elsewhere, and its newest rows may be in the -wal) or never made (a rollback journal).
    const bool immutable = IsWalDatabase(file) && !fs::exists(WithSuffix(file, "-wal"), ec);
    const std::string uri = FileUri(file) + (immutable ? "?immutable=1" : "?mode=ro");
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    const auto fail = [&](std::string reason) -> std::unique_ptr<PrefsStore> {
        sqlite3_close(db);
        error = std::move(reason);
        return nullptr;
    };
    if (rc != SQLITE_OK) {
        return fail(ErrorText(db, rc));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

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
    std::string problem = SchemaProblem(db, empty, rc);
    if (!problem.empty()) {
        return fail(problem);
    }
    if (empty) {
        sqlite3_close(db);
        return InMemory();
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    if (!store->Attach(db, file, error)) {
        return nullptr;  // Attach closed the connection
    }
    return store;
}

bool PrefsStore::Attach(sqlite3* db, const fs::path& file, std::string& reason) {
    auto statements = std::make_unique<Statements>();
    const int rc = statements->Prepare(db);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db, rc);
        statements.reset();
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    statements_ = std::move(statements);
    file_ = file;
    return true;
}

PrefsStore::~PrefsStore() {
    if (db_ == nullptr) {
        return;
    }
    if (HasPending() && !FlushOverlay()) {
        Log::Error("Prefs store " + file_.string() +
                   ": the changes kept in memory could not be saved at closing (" + lastError_ +
                   "); they are lost.");
    }
    statements_.reset();
    sqlite3_close(db_);
}

std::optional<PrefValue> PrefsStore::Get(std::string_view key) {
    readFailed_ = false;
    if (const auto it = overlay_.find(key); it != overlay_.end()) {
        return it->second;
    }
    if (db_ == nullptr || overlayHidesDisk_) {
        return std::nullopt;
    }
    sqlite3_stmt* select = statements_->select;
    StatementScope scope(select);
    BindText(select, 1, key);
    const int rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) {
        return DecodeValue(select, 0, 1);
    }
    if (rc != SQLITE_DONE) {
        readFailed_ = true;
        lastError_ = ErrorText(db_, rc);
        Log::Error("Prefs store " + file_.string() + ": the key \"" + std::string(key) +
                   "\" could not be read (" + lastError_ + ").");
    }
    return std::nullopt;
}

bool PrefsStore::Run(sqlite3_stmt* statement) {
    StatementScope scope(statement);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        return true;
    }
    lastError_ = ErrorText(db_, rc);
    return false;
}

bool PrefsStore::WriteRow(std::string_view key, const PrefValue* value) {
    if (value == nullptr) {
        BindText(statements_->remove, 1, key);
        return Run(statements_->remove);
    }
    sqlite3_stmt* upsert = statements_->upsert;
    BindText(upsert, 1, key);
    sqlite3_bind_int(upsert, 2, static_cast<int>(PrefTypeOf(*value)));
    if (const auto* i = std::get_if<std::int32_t>(value)) {
        sqlite3_bind_int64(upsert, 3, *i);
    } else if (const auto* f = std::get_if<float>(value)) {
        sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
    } else {
        BindText(upsert, 3, std::get<std::string>(*value));
    }
    return Run(upsert);
}

bool PrefsStore::FlushOverlay() {
    if (!HasPending()) {
        return true;
    }
    if (!Run(statements_->begin)) {
        return false;
    }
    bool ok = !overlayHidesDisk_ || Run(statements_->removeAll);
    for (auto it = overlay_.begin(); ok && it != overlay_.end(); ++it) {
        ok = WriteRow(it->first, it->second ? &*it->second : nullptr);
    }
    if (ok && Run(statements_->commit)) {
        overlay_.clear();
        overlayHidesDisk_ = false;
        return true;
    }
    if (sqlite3_get_autocommit(db_) == 0) {
        const std::string cause = lastError_;
        Run(statements_->rollback);
        lastError_ = cause;
    }
    return false;
}

void PrefsStore::LogWriteFailure(std::string_view what) {
    Log::Error("Prefs store " + file_.string() + ": " + std::string(what) +
               " could not be saved (" + lastError_ +
               "); the change is kept in memory for this run.");
}

void PrefsStore::Set(std::string_view key, const PrefValue& value) {
    if (db_ != nullptr && FlushOverlay() && WriteRow(key, &value)) {
        return;
    }
    if (db_ != nullptr) {
        LogWriteFailure("the key \"" + std::string(key) + "\"");
    }
    overlay_.insert_or_assign(std::string(key), value);
}

void PrefsStore::Delete(std::string_view key) {
    if (db_ == nullptr) {
        if (const auto it = overlay_.find(key); it != overlay_.end()) {
            overlay_.erase(it);
        }
        return;
    }
    if (FlushOverlay() && WriteRow(key, nullptr)) {
        return;
    }
    LogWriteFailure("the deletion of the key \"" + std::string(key) + "\"");
    overlay_.insert_or_assign(std::string(key), std::nullopt);
}

void PrefsStore::DeleteAll() {
    overlay_.clear();
    overlayHidesDisk_ = false;
    if (db_ == nullptr || Run(statements_->removeAll)) {
        return;
    }
    LogWriteFailure("the deletion of all keys");
    overlayHidesDisk_ = true;
}

std::vector<PrefEntry> PrefsStore::List() {
    std::map<std::string, PrefValue, std::less<>> all;
    readFailed_ = false;
    if (db_ != nullptr && !overlayHidesDisk_) {
        sqlite3_stmt* list = statements_->list;
        StatementScope scope(list);
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
            if (auto value = DecodeValue(list, 1, 2)) {
                all.insert_or_assign(ColumnBytes(list, 0), std::move(*value));
            }
        }
        if (rc != SQLITE_DONE) {
            readFailed_ = true;
            lastError_ = ErrorText(db_, rc);
            Log::Error("Prefs store " + file_.string() + " could not be listed (" + lastError_ +
                       ").");
        }
    }
    for (const auto& [key, value] : overlay_) {
        if (value) {
            all.insert_or_assign(key, *value);
        } else if (const auto it = all.find(key); it != all.end()) {
            all.erase(it);
        }
    }
    std::vector<PrefEntry> entries;
    entries.reserve(all.size());
    for (const auto& [key, value] : all) {
        entries.push_back(PrefEntry{key, PrefTypeOf(value), PrefValueText(value)});
    }
    return entries;
}

}  // namespace engine
