#include "app/PrefsCommand.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <utility>

#include "app/Transcript.h"
#include "engine/base/Result.h"
#include "engine/platform/PrefsStore.h"
#include "game/PrefsKeys.h"

namespace app {
namespace {

bool LooksNumeric(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    std::size_t i = text.front() == '-' ? 1 : 0;
    return i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.');
}

// The integer that `text` is; nothing when it is none; an error when it is one too large for
// 32 bits.
engine::Result<std::optional<std::int32_t>> IntegerOf(const std::string& text) {
    std::int32_t integer = 0;
    const char* end = text.data() + text.size();
    const auto [intEnd, intError] = std::from_chars(text.data(), end, integer);
    if (intEnd != end || text.empty()) {
        return std::optional<std::int32_t>();
    }
    if (intError == std::errc::result_out_of_range) {
        return engine::Error("prefs set: " + text +
                             " does not fit a 32-bit integer (use --string to store it as text)");
    }
    return std::optional<std::int32_t>(integer);
}

// The value to store: the type that the game reads a key of its own as; else an int for an
// integer, a float for another number, and the text for anything else.
engine::Result<engine::PrefValue> ValueOf(const PrefsCommand::Request& request) {
    const std::string& text = request.value;
    const std::optional<engine::PrefType> known = game::PrefsKeyType(request.key);
    if (known == engine::PrefType::String) {
        return engine::PrefValue(text);
    }
    if (known == engine::PrefType::Int) {
        if (!request.forceString) {
            engine::Result<std::optional<std::int32_t>> integer = IntegerOf(text);
            if (!integer) {
                return std::move(integer).failure();
            }
            if (*integer) {
                return engine::PrefValue(**integer);
            }
        }
        return engine::Error("prefs set: the game reads " + request.key + " as a 32-bit integer; " +
                             (request.forceString
                                  ? std::string("--string would store text that it reads as 0")
                                  : "\"" + Transcript::Escape(text) + "\" is not one"));
    }
    if (request.forceString || !LooksNumeric(text)) {
        return engine::PrefValue(text);
    }
    engine::Result<std::optional<std::int32_t>> integer = IntegerOf(text);
    if (!integer) {
        return std::move(integer).failure();
    }
    if (*integer) {
        return engine::PrefValue(**integer);
    }
    const char* end = text.data() + text.size();
    float number = 0.0f;
    const auto [floatEnd, floatError] = std::from_chars(text.data(), end, number);
    if (floatEnd == end && floatError == std::errc::result_out_of_range) {
        return engine::Error("prefs set: " + text +
                             " is a number out of a float's range (use --string to store it as "
                             "text)");
    }
    if (floatEnd == end && floatError == std::errc() && std::isfinite(number)) {
        return engine::PrefValue(number);
    }
    return engine::PrefValue(text);  // "1.2.3", "12abc": text after all
}

bool StoreExists(const std::filesystem::path& dataDir) {
    std::error_code ec;
    return std::filesystem::exists(dataDir / engine::PrefsStore::kFileName, ec);
}

}  // namespace

RunResult PrefsCommand::Run(const Request& request, std::ostream& out) {
    const std::string where = "the prefs store in " + request.dataDir.string();
    const std::filesystem::path file = request.dataDir / engine::PrefsStore::kFileName;
    if (request.action == Action::List || request.action == Action::Get) {
        // Read-only: reading leaves the folder as it is, even a store the game would set aside.
        std::unique_ptr<engine::PrefsStore> store;
        if (StoreExists(request.dataDir)) {
            engine::Result<std::unique_ptr<engine::PrefsStore>> read =
                engine::PrefsStore::OpenReadOnly(file);
            if (!read) {
                return {ExitStatus::Failure,
                        "the prefs store " + file.string() + " cannot be read: " + read.error()};
            }
            store = std::move(read).value();
        }
        const auto readFailure = [&]() -> RunResult {
            return {ExitStatus::Failure,
                    "the prefs store " + file.string() + " cannot be read: " + store->lastError()};
        };
        if (request.action == Action::List) {
            const std::vector<engine::PrefEntry> entries =
                store ? store->List() : std::vector<engine::PrefEntry>();
            if (store && store->readFailed()) {
                return readFailure();
            }
            for (const engine::PrefEntry& e : entries) {
                out << Transcript::Escape(e.key) << ' ' << engine::PrefTypeName(e.type) << ' '
                    << Transcript::Escape(e.value) << '\n';
            }
            return {};
        }
        // One key, by its row: a store of any size answers at once.
        const std::optional<engine::PrefValue> found =
            store ? store->Get(request.key) : std::nullopt;
        if (store && store->readFailed()) {
            return readFailure();
        }
        if (found) {
            out << engine::PrefValueText(*found) << '\n';
            return {};
        }
        return {ExitStatus::Failure, "prefs get: " + where + " has no key \"" + request.key + "\""};
    }

    engine::PrefValue value;
    if (request.action == Action::Set) {
        engine::Result<engine::PrefValue> parsed = ValueOf(request);
        if (!parsed) {
            return {ExitStatus::BadInput, parsed.error()};
        }
        value = std::move(parsed).value();
    }
    if (request.action == Action::Delete && !StoreExists(request.dataDir)) {
        return {};  // nothing to delete, and no store to create for it
    }
    // Not on a frame: a write may wait a while for the game's lock.
    engine::PrefsStore::Options options;
    options.writeBusyMs = 2000;
    std::unique_ptr<engine::PrefsStore> store =
        engine::PrefsStore::OpenFolder(request.dataDir, options);
    if (!store->persistent()) {
        return {ExitStatus::Failure, "prefs: " + where + " could not be opened (see the log)"};
    }
    if (request.action == Action::Set) {
        store->Set(request.key, value);
    } else {
        store->Delete(request.key);
    }
    // A failed write stays in the store's memory only, which ends with this command.
    if (store->hasUnsavedChanges()) {
        return {ExitStatus::Failure,
                std::string(request.action == Action::Set ? "prefs set" : "prefs delete") +
                    ": the change could not be written to the prefs store " +
                    store->file().string() + " (" + store->lastError() + ")"};
    }
    return {};
}

}  // namespace app
