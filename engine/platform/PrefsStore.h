#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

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

// The key-value store behind PlayerPrefs: one SQLite table with one row per key (WAL journal,
// synchronous=FULL, every write its own transaction), or a plain map for the memory store.
//
// A store file that cannot be used is moved aside and replaced by a fresh one; a folder that
// cannot hold a store gives a memory store. A write that fails is kept in an in-memory overlay
// (so the value reads back for the rest of the run) and written out with the next write that
// succeeds, or when the store closes.
class PrefsStore {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite3";

    // The store in `dataDir`/prefs.sqlite3, creating the folder; never fails (see above).
    [[nodiscard]] static std::unique_ptr<PrefsStore> OpenFolder(
        const std::filesystem::path& dataDir);
    [[nodiscard]] static std::unique_ptr<PrefsStore> InMemory();
    // The store file `file` opened for reading only: nothing in its folder changes (no journal
    // mode set, no table created, nothing set aside, no journal files left behind). Null, with
    // `error` saying why, when the file is missing or is not a sound store. A file without the
    // prefs table (a new, empty one) reads as an empty store. Writes to it are not saved.
    [[nodiscard]] static std::unique_ptr<PrefsStore> OpenReadOnly(const std::filesystem::path& file,
                                                                  std::string& error);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    [[nodiscard]] std::optional<PrefValue> Get(std::string_view key);
    void Set(std::string_view key, const PrefValue& value);
    void Delete(std::string_view key);
    void DeleteAll();
    // Every pref, ordered by key (bytewise).
    [[nodiscard]] std::vector<PrefEntry> List();

    // False for the memory store (nothing reaches a disk).
    [[nodiscard]] bool persistent() const { return db_ != nullptr; }
    // True while a change to the store file is only in memory because its write failed;
    // lastError() says why.
    [[nodiscard]] bool hasUnsavedChanges() const { return db_ != nullptr && HasPending(); }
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

    bool Attach(sqlite3* db, const std::filesystem::path& file, std::string& reason);
    bool Run(sqlite3_stmt* statement);  // to its end; false with lastError_ set
    bool WriteRow(std::string_view key, const PrefValue* value);
    bool FlushOverlay();
    [[nodiscard]] bool HasPending() const { return !overlay_.empty() || overlayHidesDisk_; }
    void LogWriteFailure(std::string_view what);

    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::filesystem::path file_;
    // Values not (yet) on disk: a key mapped to nullopt was deleted. For the memory store this
    // map is the whole store.
    std::map<std::string, std::optional<PrefValue>, std::less<>> overlay_;
    // A DeleteAll that did not reach the disk: rows still on disk are stale.
    bool overlayHidesDisk_ = false;
    bool readFailed_ = false;
    std::string lastError_;
};

}  // namespace engine
