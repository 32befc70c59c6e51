#include "engine/assets/DeferredFiles.h"

#include <map>
#include <utility>

#include "engine/platform/Quoted.h"

namespace engine {
namespace {

struct Entry {
    DeferredFiles::Image image;
    DeferredFiles::State state = DeferredFiles::State::Awaited;
    std::string failure;
    std::vector<std::uint8_t> decoded;  // the platform's decode, bottom row first
    std::int32_t decodedWidth = 0;
    std::int32_t decodedHeight = 0;
};

struct DeferredState {
    std::map<std::string, Entry> files;
    DeferredFiles::Fetcher fetcher;
    DeferredFiles::DecodedSource decodedSource;
};

DeferredState& deferredState() {
    static DeferredState s;
    return s;
}

// Paths are compared as written, with '/' (the list and the loaders build them the same way).
std::string Key(const std::filesystem::path& file) {
    return file.lexically_normal().generic_string();
}

Entry* FindEntry(const std::filesystem::path& file) {
    DeferredState& s = deferredState();
    if (s.files.empty()) {
        return nullptr;
    }
    const auto found = s.files.find(Key(file));
    return found == s.files.end() ? nullptr : &found->second;
}

}  // namespace

void DeferredFiles::Register(const std::filesystem::path& file, Image image) {
    Entry& entry = deferredState().files[Key(file)];
    entry = Entry{};
    entry.image = image;
}

void DeferredFiles::SetFetcher(Fetcher fetcher) {
    deferredState().fetcher = std::move(fetcher);
}

void DeferredFiles::Clear() {
    deferredState() = DeferredState{};
}

DeferredFiles::State DeferredFiles::StateOf(const std::filesystem::path& file) {
    const Entry* entry = FindEntry(file);
    return entry == nullptr ? State::NotDeferred : entry->state;
}

std::optional<DeferredFiles::Image> DeferredFiles::ImageOf(const std::filesystem::path& file) {
    const Entry* entry = FindEntry(file);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return entry->image;
}

std::string DeferredFiles::FailureOf(const std::filesystem::path& file) {
    const Entry* entry = FindEntry(file);
    return entry == nullptr ? std::string() : entry->failure;
}

bool DeferredFiles::Absent(const std::filesystem::path& file) {
    const State state = StateOf(file);
    return state != State::NotDeferred && state != State::Here;
}

void DeferredFiles::Request(const std::filesystem::path& file) {
    Entry* entry = FindEntry(file);
    if (entry == nullptr || entry->state != State::Awaited) {
        return;
    }
    DeferredState& s = deferredState();
    if (!s.fetcher) {
        Failed(file, "nothing can bring it (no fetcher is set)");
        return;
    }
    entry->state = State::Fetching;
    // A copy: a fetcher that reports at once may replace itself.
    const Fetcher fetcher = s.fetcher;
    fetcher(file);
}

void DeferredFiles::Retry(const std::filesystem::path& file) {
    Entry* entry = FindEntry(file);
    if (entry != nullptr && entry->state == State::Failed) {
        entry->state = State::Awaited;
        entry->failure.clear();
    }
}

void DeferredFiles::Arrived(const std::filesystem::path& file) {
    if (Entry* entry = FindEntry(file)) {
        entry->state = State::Here;
        entry->failure.clear();
    }
}

void DeferredFiles::Failed(const std::filesystem::path& file, std::string reason) {
    if (Entry* entry = FindEntry(file)) {
        entry->state = State::Failed;
        entry->failure = Quoted(file) + ": " + std::move(reason);
    }
}

void DeferredFiles::ArrivedDecoded(const std::filesystem::path& file, std::int32_t width,
                                   std::int32_t height, std::vector<std::uint8_t> rgba) {
    Entry* entry = FindEntry(file);
    if (entry == nullptr) {
        return;
    }
    entry->state = State::Here;
    entry->failure.clear();
    const bool whole =
        width > 0 && height > 0 &&
        rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    // Pixels that do not make up the size they claim are dropped: the file is decoded instead.
    entry->decoded = whole ? std::move(rgba) : std::vector<std::uint8_t>();
    entry->decodedWidth = whole ? width : 0;
    entry->decodedHeight = whole ? height : 0;
}

void DeferredFiles::SetDecodedSource(DecodedSource source) {
    deferredState().decodedSource = std::move(source);
}

std::vector<std::uint8_t> DeferredFiles::TakeDecoded(const std::filesystem::path& file,
                                                     std::int32_t width, std::int32_t height) {
    Entry* entry = FindEntry(file);
    if (entry == nullptr) {
        const DecodedSource& source = deferredState().decodedSource;
        if (!source || width <= 0 || height <= 0) {
            return {};
        }
        std::vector<std::uint8_t> decoded = source(file, width, height);
        // Pixels that are not the texture's size are dropped: the file is decoded instead.
        if (decoded.size() !=
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
            return {};
        }
        return decoded;
    }
    if (entry->decoded.empty()) {
        return {};
    }
    std::vector<std::uint8_t> taken = std::move(entry->decoded);
    entry->decoded = {};
    if (entry->decodedWidth != width || entry->decodedHeight != height) {
        return {};
    }
    return taken;
}

std::size_t DeferredFiles::arrivedCount() {
    std::size_t count = 0;
    for (const auto& [key, entry] : deferredState().files) {
        count += entry.state == State::Here ? 1 : 0;
    }
    return count;
}

std::size_t DeferredFiles::listedCount() {
    return deferredState().files.size();
}

}  // namespace engine
