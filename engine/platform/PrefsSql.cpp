#include "engine/platform/PrefsSql.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <limits>

#include "engine/core/Ascii.h"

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
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (data == nullptr || size <= 0) {
        return {};
    }
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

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

bool ProvesDamage(int rc) {
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

}  // namespace engine::prefs_sql
