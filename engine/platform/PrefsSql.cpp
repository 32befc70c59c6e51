#include "engine/platform/PrefsSql.h"

#include <sqlite3.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace engine::prefs_sql {
namespace {

// Built in place: GCC 12 with the sanitizers warns on moving a temporary variant here.
template <PrefType Type, typename T>
std::optional<PrefValue> Decoded(T&& value) {
    return std::optional<PrefValue>(
        std::in_place, std::in_place_index<static_cast<std::size_t>(Type)>, std::forward<T>(value));
}

}  // namespace

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    text += " (SQLite code " + std::to_string(rc) + ")";
    return text;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, data, static_cast<sqlite3_uint64>(text.size()),
                               SQLITE_STATIC, SQLITE_UTF8);
}

void BindValue(sqlite3_stmt* statement, int typeIndex, const PrefValue& value) {
    sqlite3_bind_int(statement, typeIndex, static_cast<int>(PrefTypeOf(value)));
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int64(statement, typeIndex + 1, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, typeIndex + 1, static_cast<double>(*f));
    } else {
        BindText(statement, typeIndex + 1, std::get<std::string>(value));
    }
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    // A text is asked for as UTF-8, which SQLite converts it to from a UTF-16 database; any
    // other value as its bytes.
    const void* data = sqlite3_column_type(statement, column) == SQLITE_TEXT
                           ? static_cast<const void*>(sqlite3_column_text(statement, column))
                           : sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (data == nullptr || size <= 0) {
        return {};
    }
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::optional<std::int32_t> IntFromText(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> FloatFromText(std::string_view text) {
    // A digit, a point or a minus first: from_chars alone would take "inf", "nan" and the like.
    if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.' || text[0] == '-')) {
        return std::nullopt;
    }
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> IntFromDouble(double value) {
    if (!(value >= std::numeric_limits<std::int32_t>::min() &&
          value <= std::numeric_limits<std::int32_t>::max()) ||
        std::trunc(value) != value) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<PrefValue> DecodeValue(sqlite3_stmt* statement, int typeColumn, int valueColumn) {
    const sqlite3_int64 type = sqlite3_column_int64(statement, typeColumn);
    const int storage = sqlite3_column_type(statement, valueColumn);
    // The row as its type column says, where the value reads as that type without doubt: the
    // store writes it so, and a column declared with a type affinity (TEXT, say) turns the
    // number 5 into the text '5', which is still 5.
    switch (type) {
        case static_cast<sqlite3_int64>(PrefType::Int): {
            std::optional<std::int32_t> value;
            if (storage == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(statement, valueColumn);
                if (v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max()) {
                    value = static_cast<std::int32_t>(v);
                }
            } else if (storage == SQLITE_FLOAT) {
                value = IntFromDouble(sqlite3_column_double(statement, valueColumn));
            } else if (storage == SQLITE_TEXT) {
                value = IntFromText(ColumnBytes(statement, valueColumn));
            }
            if (value) {
                return Decoded<PrefType::Int>(*value);
            }
            break;
        }
        case static_cast<sqlite3_int64>(PrefType::Float):
            // SQLite stores a NaN as NULL.
            if (storage == SQLITE_NULL) {
                return Decoded<PrefType::Float>(std::numeric_limits<float>::quiet_NaN());
            }
            if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                return Decoded<PrefType::Float>(
                    static_cast<float>(sqlite3_column_double(statement, valueColumn)));
            }
            if (storage == SQLITE_TEXT) {
                if (const auto value = FloatFromText(ColumnBytes(statement, valueColumn))) {
                    return Decoded<PrefType::Float>(*value);
                }
            }
            break;
        case static_cast<sqlite3_int64>(PrefType::String):
            if (storage != SQLITE_NULL) {
                return Decoded<PrefType::String>(ColumnBytes(statement, valueColumn));
            }
            break;
        default:
            break;
    }
    // Otherwise the value as SQLite holds it, so that the row is seen (and listed) with the
    // type it really has; the game's typed reads decide what to make of it.
    switch (storage) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(statement, valueColumn);
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
                return Decoded<PrefType::Int>(static_cast<std::int32_t>(v));
            }
            return Decoded<PrefType::String>(std::to_string(v));
        }
        case SQLITE_FLOAT:
            return Decoded<PrefType::Float>(
                static_cast<float>(sqlite3_column_double(statement, valueColumn)));
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return Decoded<PrefType::String>(ColumnBytes(statement, valueColumn));
        default:
            return std::nullopt;
    }
}

int Exec(sqlite3* db, const char* sql, Rows* rows) {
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
    // The columns by name only: their declared types change how SQLite stores a value, not
    // whether the store is sound (DecodeValue reads what a type affinity made of a value). A
    // table whose key is not unique cannot take the store's writes; that shows when they are
    // prepared, and leaves the file alone.
    const std::array<std::string_view, 3> expected{"key", "type", "value"};
    bool matches = columns.size() == expected.size();
    for (std::size_t i = 0; matches && i < expected.size(); ++i) {
        matches = columns[i].size() == 6 && columns[i][1] == expected[i];
    }
    if (!matches) {
        return "unexpected schema: the table \"prefs\" does not have the columns key, type, value";
    }
    return {};
}

bool ProvesDamage(int rc) {
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

}  // namespace engine::prefs_sql
