#include "engine/platform/PlayerPrefs.h"

#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/RunState.h"
#include "engine/platform/PrefsSql.h"

namespace engine {
namespace {

struct PrefsState {
    ~PrefsState() {
        // A store whose pending changes cannot be saved logs from its destructor; never let
        // that escape at exit.
        try {
            store.reset();
        } catch (...) {
        }
    }

    // Recursive: a log listener reached from inside a store operation may use prefs too.
    std::recursive_mutex mutex;
    std::unique_ptr<PrefsStore> store;
    bool unsaved = false;
    std::uint32_t episode = 0;
    double now = 0.0;        // the game time of the last RetryUnsaved
    double nextRetry = 0.0;  // no retry before this game time
    std::vector<std::string> risingKeys;
    // Keys read as another type than they are stored with, logged once each per store.
    std::set<std::string, std::less<>> converted;
};

// Who hears of every write, in every run: the program or the test around the launches (the
// transcript) adds and removes them.
struct WriteListeners {
    std::mutex mutex;
    std::map<int, PlayerPrefs::WriteListener> all;
    int next = 1;
};

// Never freed, as the log's: a store of the process's own run may still write as it closes at
// exit.
WriteListeners& TheListeners() {
    static WriteListeners* listeners = new WriteListeners();
    return *listeners;
}

// The run's store: a launch's store closes when the launch ends.
PrefsState& State() {
    return RunState::Get<PrefsState>();
}

// The open store, or a memory store opened on first use. The caller holds the mutex.
PrefsStore& Store(PrefsState& s) {
    if (!s.store) {
        s.store = PrefsStore::InMemory();
    }
    return *s.store;
}

void LogFailure(std::string_view what, const char* cause) noexcept {
    try {
        Log::Error("PlayerPrefs." + std::string(what) + " failed: " + cause);
    } catch (...) {
    }
}

// Runs a facade call; anything thrown (running out of memory, say) is logged, never passed on.
template <typename T, typename Body>
T Guard(std::string_view what, T fallback, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& e) {
        LogFailure(what, e.what());
    } catch (...) {
        LogFailure(what, "unknown error");
    }
    return fallback;
}

template <typename Body>
void GuardVoid(std::string_view what, Body&& body) noexcept {
    Guard(what, 0, [&] {
        body();
        return 0;
    });
}

struct Report {
    std::string key;
    std::string text;
    bool stored;
};

void Notify(const std::vector<PlayerPrefs::WriteListener>& listeners,
            const std::vector<Report>& writes) {
    for (const auto& [key, text, stored] : writes) {
        for (const auto& listener : listeners) {
            try {
                listener(key, text, stored);
            } catch (const std::exception& e) {
                LogFailure("write listener", e.what());
            }
        }
    }
}

std::vector<PlayerPrefs::WriteListener> Listeners() {
    WriteListeners& l = TheListeners();
    const std::lock_guard lock(l.mutex);
    std::vector<PlayerPrefs::WriteListener> listeners;
    listeners.reserve(l.all.size());
    for (const auto& [id, listener] : l.all) {
        listeners.push_back(listener);
    }
    return listeners;
}

// After a store operation: the start of a new stretch of unsaved changes, and the reports of
// earlier changes that it wrote out (all but `skip`, which the caller reports itself). The
// caller holds the mutex.
std::vector<Report> AfterOperation(PrefsState& s, PrefsStore& store, std::string_view skip,
                                   std::string* skippedText = nullptr) {
    const bool unsaved = store.hasUnsavedChanges();
    if (unsaved && !s.unsaved) {
        ++s.episode;
        s.nextRetry = s.now + PlayerPrefs::kRetrySeconds;
    }
    s.unsaved = unsaved;
    std::vector<Report> reports;
    for (SavedWrite& saved : store.TakeSaved()) {
        if (saved.key != skip) {
            reports.push_back(Report{std::move(saved.key), std::move(saved.valueText), true});
        } else if (skippedText != nullptr) {
            *skippedText = std::move(saved.valueText);  // what reached the file for that key
        }
    }
    return reports;
}

// One write (a deletion when `value` is null), then the listeners, outside the lock.
void Write(std::string_view key, const PrefValue* value) {
    PrefsState& s = State();
    std::vector<PlayerPrefs::WriteListener> listeners;
    std::vector<Report> reports;
    {
        std::lock_guard lock(s.mutex);
        PrefsStore& store = Store(s);
        const bool stored = value ? store.Set(key, *value) : store.Delete(key);
        std::string text = value ? PrefValueText(*value) : "absent";
        reports = AfterOperation(s, store, key, &text);
        reports.push_back(Report{std::string(key), std::move(text), stored});
        listeners = Listeners();
    }
    if (!listeners.empty()) {
        Notify(listeners, reports);
    }
}

std::optional<PrefValue> Read(std::string_view key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return Store(s).Get(key);
}

// A typed read of a value stored with another type (another program wrote the row, or a column
// of the store converted it): the value when it reads as `asked` without doubt ('5' as an int is
// 5), noted in the log once. Otherwise nullopt, and the game goes on with the default, so the
// store keeps every further change in memory: nothing is written over a value the game could
// not read.
template <typename T>
std::optional<T> Converted(std::string_view key, const PrefValue& value, PrefType asked,
                           std::optional<T> converted) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    const std::string stored =
        std::string(PrefTypeName(PrefTypeOf(value))) + " \"" + PrefValueText(value) + "\"";
    if (!converted) {
        // This run's own write of another type needs no guard: nothing stored is at stake.
        if (Store(s).IsPending(key)) {
            return std::nullopt;
        }
        Store(s).HoldWrites("the key \"" + std::string(key) + "\" holds the " + stored +
                            ", which does not read as " + std::string(PrefTypeName(asked)));
        return std::nullopt;
    }
    if (s.converted.emplace(key).second) {
        Log::Warning("Prefs: the key \"" + std::string(key) + "\" is stored as the " + stored +
                     "; it is read as the " + std::string(PrefTypeName(asked)) + " it holds.");
    }
    return converted;
}

void Replace(std::unique_ptr<PrefsStore> next) {
    PrefsState& s = State();
    std::unique_ptr<PrefsStore> previous;
    {
        std::lock_guard lock(s.mutex);
        previous = std::move(s.store);
        s.store = std::move(next);
        s.converted.clear();
        s.unsaved = false;
        s.now = 0.0;
        s.nextRetry = 0.0;
    }
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    GuardVoid("Open", [&] {
        Close();  // first, so that the same file is never open twice
        PrefsStore::Options options;
        {
            PrefsState& s = State();
            std::lock_guard lock(s.mutex);
            options.risingKeys = s.risingKeys;
        }
        Replace(PrefsStore::OpenFolder(dataDir, options));
    });
}

void PlayerPrefs::OpenInMemory() {
    GuardVoid("OpenInMemory", [] { Replace(PrefsStore::InMemory()); });
}

void PlayerPrefs::Close() {
    GuardVoid("Close", [] { Replace(nullptr); });
}

bool PlayerPrefs::IsOpen() {
    return Guard("IsOpen", false, [] {
        PrefsState& s = State();
        std::lock_guard lock(s.mutex);
        return s.store != nullptr;
    });
}

bool PlayerPrefs::IsPersistent() {
    return Guard("IsPersistent", false, [] {
        PrefsState& s = State();
        std::lock_guard lock(s.mutex);
        return s.store != nullptr && s.store->persistent();
    });
}

bool PlayerPrefs::Checkpoint() {
    return Guard("Checkpoint", false, [] {
        PrefsState& s = State();
        std::lock_guard lock(s.mutex);
        return s.store != nullptr && s.store->Checkpoint();
    });
}

void PlayerPrefs::SetRisingKeys(std::vector<std::string> keys) {
    GuardVoid("SetRisingKeys", [&] {
        PrefsState& s = State();
        std::lock_guard lock(s.mutex);
        s.risingKeys = std::move(keys);
        if (s.store) {
            s.store->SetRisingKeys(s.risingKeys);
        }
    });
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Guard("GetInt", defaultValue, [&] {
        const auto value = Read(key);
        if (!value) {
            return defaultValue;
        }
        if (const auto* i = std::get_if<std::int32_t>(&*value)) {
            return *i;
        }
        std::optional<std::int32_t> read;
        if (const auto* f = std::get_if<float>(&*value)) {
            read = prefs_sql::IntFromDouble(static_cast<double>(*f));
        } else {
            read = prefs_sql::IntFromText(std::get<std::string>(*value));
        }
        return Converted(key, *value, PrefType::Int, read).value_or(defaultValue);
    });
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    GuardVoid("SetInt", [&] {
        const PrefValue stored(std::in_place_index<0>, value);
        Write(key, &stored);
    });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Guard("GetFloat", defaultValue, [&] {
        const auto value = Read(key);
        if (!value) {
            return defaultValue;
        }
        if (const auto* f = std::get_if<float>(&*value)) {
            return *f;
        }
        std::optional<float> read;
        if (const auto* i = std::get_if<std::int32_t>(&*value)) {
            read = static_cast<float>(*i);
        } else {
            read = prefs_sql::FloatFromText(std::get<std::string>(*value));
        }
        return Converted(key, *value, PrefType::Float, read).value_or(defaultValue);
    });
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    GuardVoid("SetFloat", [&] {
        const PrefValue stored(std::in_place_index<1>, value);
        Write(key, &stored);
    });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Guard("GetString", std::string(), [&] {
        auto value = Read(key);
        if (!value) {
            return std::string(defaultValue);
        }
        if (auto* text = std::get_if<std::string>(&*value)) {
            return std::move(*text);
        }
        // A number reads as its text.
        return *Converted(key, *value, PrefType::String,
                          std::optional<std::string>(PrefValueText(*value)));
    });
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    GuardVoid("SetString", [&] {
        const PrefValue stored(std::in_place_index<2>, value);
        Write(key, &stored);
    });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Guard("HasKey", false, [&] { return Read(key).has_value(); });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    GuardVoid("DeleteKey", [&] { Write(key, nullptr); });
}

void PlayerPrefs::DeleteAll() {
    GuardVoid("DeleteAll", [] {
        PrefsState& s = State();
        std::vector<WriteListener> listeners;
        std::vector<Report> writes;
        {
            std::lock_guard lock(s.mutex);
            PrefsStore& store = Store(s);
            listeners = Listeners();
            std::vector<PrefEntry> entries;
            if (!listeners.empty()) {
                entries = store.List();
            }
            const bool stored = store.DeleteAll();
            writes = AfterOperation(s, store, {});
            for (PrefEntry& entry : entries) {
                writes.push_back(Report{std::move(entry.key), "absent", stored});
            }
        }
        Notify(listeners, writes);
    });
}

std::vector<PrefEntry> PlayerPrefs::List() {
    return Guard("List", std::vector<PrefEntry>(), [] {
        PrefsState& s = State();
        std::lock_guard lock(s.mutex);
        return Store(s).List();
    });
}

std::vector<PrefEntry> PlayerPrefs::ListStored() {
    return Guard("ListStored", std::vector<PrefEntry>(), [] {
        PrefsState& s = State();
        std::lock_guard lock(s.mutex);
        return Store(s).ListStored();
    });
}

bool PlayerPrefs::HasUnsavedChanges() {
    return UnsavedEpisode() != 0;
}

std::uint32_t PlayerPrefs::UnsavedEpisode() {
    return Guard("UnsavedEpisode", std::uint32_t{0}, [] {
        PrefsState& s = State();
        std::lock_guard lock(s.mutex);
        return s.unsaved ? s.episode : std::uint32_t{0};
    });
}

void PlayerPrefs::RetryUnsaved(double now) {
    GuardVoid("RetryUnsaved", [now] {
        PrefsState& s = State();
        std::vector<WriteListener> listeners;
        std::vector<Report> reports;
        {
            std::lock_guard lock(s.mutex);
            s.now = now;
            if (!s.unsaved || !s.store || now < s.nextRetry) {
                return;
            }
            s.nextRetry = now + kRetrySeconds;
            s.store->RetryUnsaved();
            reports = AfterOperation(s, *s.store, {});
            if (!reports.empty()) {
                listeners = Listeners();
            }
        }
        Notify(listeners, reports);
    });
}

int PlayerPrefs::AddWriteListener(WriteListener listener) {
    return Guard("AddWriteListener", 0, [&] {
        WriteListeners& l = TheListeners();
        const std::lock_guard lock(l.mutex);
        const int id = l.next++;
        l.all.emplace(id, std::move(listener));
        return id;
    });
}

void PlayerPrefs::RemoveWriteListener(int id) {
    GuardVoid("RemoveWriteListener", [&] {
        WriteListeners& l = TheListeners();
        const std::lock_guard lock(l.mutex);
        l.all.erase(id);
    });
}

std::filesystem::path PlayerPrefs::DefaultDataDir() {
    // Relative values are ignored, as the XDG base directory rules ask.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "hollowmere";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "hollowmere";
    }
    return std::filesystem::path(".") / "hollowmere-data";
}

}  // namespace engine
