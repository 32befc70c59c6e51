#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

// The SQL of the prefs store file, shared by the store and by the code that opens, checks and
// sets aside its file.
namespace engine::prefs_sql {

// Created inside a transaction, and only if missing: two processes may create it at once.
inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value)";

using Rows = std::vector<std::vector<std::string>>;
using Values = std::map<std::string, PrefValue, std::less<>>;

// SQLite's message for `rc` on `db` (or for the code alone), with the code.
[[nodiscard]] std::string ErrorText(sqlite3* db, int rc);
// Binds text by pointer and length, so that any bytes (quotes, SQL, NUL) are stored verbatim.
int BindText(sqlite3_stmt* statement, int index, std::string_view text);
// Binds the value's type and value to the parameters `typeIndex` and `typeIndex + 1`.
void BindValue(sqlite3_stmt* statement, int typeIndex, const PrefValue& value);
[[nodiscard]] std::string ColumnBytes(sqlite3_stmt* statement, int column);
// A row's (type, value) columns as a pref: as the type column says where the value reads as
// that type without doubt (an integer stored as the text '5' is 5), else as the value's own
// SQLite type (an integer, a float, or a text or blob as a string); nullopt for a NULL that is
// not a float's NaN.
[[nodiscard]] std::optional<PrefValue> DecodeValue(sqlite3_stmt* statement, int typeColumn,
                                                   int valueColumn);
// Strict readings of a text: the whole text, in decimal, in range; nullopt otherwise.
[[nodiscard]] std::optional<std::int32_t> IntFromText(std::string_view text);
[[nodiscard]] std::optional<float> FloatFromText(std::string_view text);
// The integer a double holds exactly; nullopt for a fraction or beyond 32 bits.
[[nodiscard]] std::optional<std::int32_t> IntFromDouble(double value);
// Runs one statement without parameters to its end; fills `rows` with its columns as bytes.
int Exec(sqlite3* db, const char* sql, Rows* rows = nullptr);
// Checks the tables: none (a new store, `empty`) or exactly the prefs table. Empty string when
// sound; `rc` is not SQLITE_OK when the check itself could not run.
[[nodiscard]] std::string SchemaProblem(sqlite3* db, bool& empty, int& rc);
// True for the codes by which SQLite says that a file is damaged or not a database.
[[nodiscard]] bool ProvesDamage(int rc);

}  // namespace engine::prefs_sql
