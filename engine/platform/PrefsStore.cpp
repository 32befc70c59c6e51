#include "engine/platform/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/PrefsFile.h"
#include "engine/platform/PrefsSql.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_sql::BindText;
using prefs_sql::ColumnBytes;
using prefs_sql::DecodeValue;
using prefs_sql::ErrorText;

// Opening waits this long for another copy of the game that is creating or checking the store;
// the last save at closing waits as long for a lock, since no frame waits on it any more.
constexpr int kOpenBusyMs = 1000;
constexpr int kCloseBusyMs = 1000;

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

std::string ValueText(const std::optional<PrefValue>& value) {
    return value ? PrefValueText(*value) : std::string("absent");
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

std::unique_ptr<PrefsStore> PrefsStore::OpenFolder(const fs::path& dataDir, Options options) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->file_ = dataDir / kFileName;
    store->options_ = std::move(options);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        store->holdReason_ = "the data folder could not be created: " + ec.message();
        Log::Error("Data folder " + dataDir.string() + " could not be created (" + ec.message() +
                   "); prefs are kept in memory for this run.");
        return store;
    }
    PrefsFile::Opened opened = PrefsFile::OpenInFolder(dataDir, kOpenBusyMs);
    std::string reason = opened.reason;
    if (opened.failure == PrefsFile::Failure::None) {
        const Result<> attached = store->Attach(opened.db, store->file_);
        if (attached) {
            sqlite3_busy_timeout(store->db_, store->options_.writeBusyMs);
            return store;
        }
        reason = attached.error();
    }
    // Left as it is: the run starts from what can still be read of it, and writes nothing to it.
    if (!opened.salvaged.empty()) {
        store->opened_ = std::move(opened.salvaged);
    } else {
        if (const Result<std::unique_ptr<PrefsStore>> read = OpenReadOnly(store->file_)) {
            const std::unique_ptr<PrefsStore>& reader = *read;
            for (const PrefEntry& entry : reader->List()) {
                if (auto value = reader->Get(entry.key)) {
                    store->opened_.insert_or_assign(entry.key, std::move(*value));
                }
            }
        }
    }
    store->holdReason_ = "the store could not be opened: " + reason;
    Log::Error(
        "Prefs store " + store->file_.string() + " could not be opened (" + reason +
        "); it is left as it is, and this run keeps its prefs in memory, starting from the " +
        std::to_string(store->opened_.size()) + " that could be read.");
    return store;
}

Result<std::unique_ptr<PrefsStore>> PrefsStore::OpenReadOnly(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) {
        return Error("there is no such file");
    }
    if (!fs::is_regular_file(status)) {
        return Error("it is not a file");
    }
    if (fs::file_size(file, ec) == 0 && !ec) {
        return InMemory();  // what SQLite reads as an empty database
    }
    Result<PrefsFile::ReadOnly> opened = PrefsFile::OpenReadOnly(file);
    if (!opened) {
        return std::move(opened).failure();
    }
    if (opened->empty) {
        sqlite3_close(opened->db);
        return InMemory();
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    if (Result<> attached = store->Attach(opened->db, file); !attached) {
        return std::move(attached).failure();  // Attach closed the connection
    }
    store->holdReason_ = "it was opened for reading only";
    return store;
}

Result<> PrefsStore::Attach(sqlite3* db, const fs::path& file) {
    auto statements = std::make_unique<Statements>();
    const int rc = statements->Prepare(db);
    if (rc != SQLITE_OK) {
        Error error(ErrorText(db, rc));
        statements.reset();
        sqlite3_close(db);
        return error;
    }
    db_ = db;
    statements_ = std::move(statements);
    file_ = file;
    return {};
}

PrefsStore::~PrefsStore() {
    if (hasUnsavedChanges()) {
        if (CanWrite()) {
            sqlite3_busy_timeout(db_, kCloseBusyMs);
        }
        if (!CanWrite() || !FlushOverlay()) {
            Log::Error("Prefs store " + file_.string() +
                       ": the changes kept in memory could not be saved at closing (" +
                       (CanWrite() ? lastError_ : holdReason_) + "); they are lost.");
        }
    }
    if (db_ != nullptr) {
        statements_.reset();
        sqlite3_close(db_);
    }
}

std::optional<PrefValue> PrefsStore::Get(std::string_view key) {
    readFailed_ = false;
    if (const auto it = overlay_.find(key); it != overlay_.end()) {
        return it->second;
    }
    if (overlayHidesDisk_) {
        return std::nullopt;
    }
    if (db_ == nullptr) {
        const auto it = opened_.find(key);
        return it != opened_.end() ? std::optional<PrefValue>(it->second) : std::nullopt;
    }
    sqlite3_stmt* select = statements_->select;
    // A read that fails once (a lock being recovered, a passing I/O error) is tried again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        StatementScope scope(select);
        BindText(select, 1, key);
        const int rc = sqlite3_step(select);
        if (rc == SQLITE_ROW) {
            return DecodeValue(select, 0, 1);
        }
        if (rc == SQLITE_DONE) {
            return std::nullopt;
        }
        lastError_ = ErrorText(db_, rc);
    }
    readFailed_ = true;
    Log::Error("Prefs store " + file_.string() + ": the key \"" + std::string(key) +
               "\" could not be read (" + lastError_ + ").");
    HoldWrites("the key \"" + std::string(key) + "\" could not be read");
    return std::nullopt;
}

void PrefsStore::HoldWrites(std::string reason) {
    if (!holdReason_.empty() || !backedByFile()) {
        return;
    }
    holdReason_ = std::move(reason);
    Log::Error("Prefs store " + file_.string() + ": " + holdReason_ +
               "; so that the game never writes over a stored value that it could not see, this "
               "run keeps every further change in memory and writes nothing more to the store.");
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
    prefs_sql::BindValue(upsert, 2, *value);
    return Run(upsert);
}

bool PrefsStore::DiskHoldsMore(const std::string& key, const std::optional<PrefValue>& value,
                               std::int32_t& onDisk) {
    const auto* pending = value ? std::get_if<std::int32_t>(&*value) : nullptr;
    if (pending == nullptr || overlayHidesDisk_ ||
        std::find(options_.risingKeys.begin(), options_.risingKeys.end(), key) ==
            options_.risingKeys.end()) {
        return false;
    }
    sqlite3_stmt* select = statements_->select;
    StatementScope scope(select);
    BindText(select, 1, key);
    if (sqlite3_step(select) != SQLITE_ROW) {
        return false;
    }
    const std::optional<PrefValue> stored = DecodeValue(select, 0, 1);
    const auto* number = stored ? std::get_if<std::int32_t>(&*stored) : nullptr;
    if (number == nullptr || *number <= *pending) {
        return false;
    }
    onDisk = *number;
    return true;
}

bool PrefsStore::FlushOverlay() {
    if (!HasPending()) {
        return true;
    }
    if (!CanWrite()) {
        return false;
    }
    if (!Run(statements_->begin)) {
        return false;
    }
    bool ok = !overlayHidesDisk_ || Run(statements_->removeAll);
    // Rising keys that the file holds higher by now, with that value.
    std::map<std::string, std::int32_t, std::less<>> kept;
    for (auto it = overlay_.begin(); ok && it != overlay_.end(); ++it) {
        std::int32_t onDisk = 0;
        if (DiskHoldsMore(it->first, it->second, onDisk)) {
            kept.emplace(it->first, onDisk);
            continue;
        }
        ok = WriteRow(it->first, it->second ? &*it->second : nullptr);
    }
    if (ok && Run(statements_->commit)) {
        for (const auto& [key, value] : overlay_) {
            const auto disk = kept.find(key);
            if (disk == kept.end()) {
                saved_.push_back(SavedWrite{key, ValueText(value)});
                continue;
            }
            saved_.push_back(SavedWrite{key, std::to_string(disk->second)});
            Log::Info("Prefs store " + file_.string() + ": the key \"" + key + "\" holds " +
                      std::to_string(disk->second) +
                      " in the store by now (written meanwhile by another copy of the game); "
                      "the " +
                      ValueText(value) +
                      " kept in memory is not written over it, since progress never goes down.");
        }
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
               "); the change is kept in memory and saving is tried again.");
}

bool PrefsStore::Write(std::string_view key, std::optional<PrefValue> value,
                       std::string_view what) {
    if (!backedByFile()) {
        if (value) {
            overlay_.insert_or_assign(std::string(key), std::move(value));
        } else if (const auto it = overlay_.find(key); it != overlay_.end()) {
            overlay_.erase(it);
        }
        return true;
    }
    if (!CanWrite()) {
        overlay_.insert_or_assign(std::string(key), std::move(value));
        return false;
    }
    if (HasPending()) {
        // One transaction with what is still unsaved, so that the store never holds this change
        // without the earlier ones.
        overlay_.insert_or_assign(std::string(key), std::move(value));
        if (FlushOverlay()) {
            return true;
        }
        LogWriteFailure(what);
        return false;
    }
    if (WriteRow(key, value ? &*value : nullptr)) {
        return true;
    }
    LogWriteFailure(what);
    overlay_.insert_or_assign(std::string(key), std::move(value));
    return false;
}

bool PrefsStore::Checkpoint() {
    if (!CanWrite()) {
        return false;
    }
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        lastError_ = ErrorText(db_, rc);
        return false;
    }
    return true;
}

bool PrefsStore::Set(std::string_view key, const PrefValue& value) {
    return Write(key, value, "the key \"" + std::string(key) + "\"");
}

bool PrefsStore::Delete(std::string_view key) {
    return Write(key, std::nullopt, "the deletion of the key \"" + std::string(key) + "\"");
}

bool PrefsStore::DeleteAll() {
    overlay_.clear();
    overlayHidesDisk_ = false;
    if (!backedByFile()) {
        return true;
    }
    if (CanWrite() && Run(statements_->removeAll)) {
        return true;
    }
    if (CanWrite()) {
        LogWriteFailure("the deletion of all keys");
    }
    overlayHidesDisk_ = true;
    return false;
}

bool PrefsStore::RetryUnsaved() {
    if (!HasPending()) {
        return true;
    }
    if (!backedByFile() || !FlushOverlay()) {
        return false;
    }
    Log::Info("Prefs store " + file_.string() +
              ": the changes that were kept in memory are saved now.");
    return true;
}

std::vector<SavedWrite> PrefsStore::TakeSaved() {
    std::vector<SavedWrite> saved;
    saved.swap(saved_);
    return saved;
}

std::map<std::string, PrefValue, std::less<>> PrefsStore::ReadRows(bool& ok) {
    std::map<std::string, PrefValue, std::less<>> rows;
    ok = true;
    if (db_ == nullptr) {
        return opened_;
    }
    sqlite3_stmt* list = statements_->list;
    StatementScope scope(list);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        if (auto value = DecodeValue(list, 1, 2)) {
            rows.insert_or_assign(ColumnBytes(list, 0), std::move(*value));
        }
    }
    if (rc != SQLITE_DONE) {
        ok = false;
        lastError_ = ErrorText(db_, rc);
        Log::Error("Prefs store " + file_.string() + " could not be listed (" + lastError_ + ").");
    }
    return rows;
}

std::vector<PrefEntry> PrefsStore::List() {
    readFailed_ = false;
    std::map<std::string, PrefValue, std::less<>> all;
    if (!overlayHidesDisk_) {
        bool ok = true;
        all = ReadRows(ok);
        readFailed_ = !ok;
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

std::vector<PrefEntry> PrefsStore::ListStored() {
    if (!backedByFile()) {
        return List();
    }
    readFailed_ = false;
    bool ok = true;
    const auto rows = ReadRows(ok);
    readFailed_ = !ok;
    std::vector<PrefEntry> entries;
    entries.reserve(rows.size());
    for (const auto& [key, value] : rows) {
        entries.push_back(PrefEntry{key, PrefTypeOf(value), PrefValueText(value)});
    }
    return entries;
}

}  // namespace engine
