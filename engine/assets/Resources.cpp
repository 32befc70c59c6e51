#include "engine/assets/Resources.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/DeferredFiles.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/RunState.h"
#include "engine/core/FiniteFloat.h"
#include "engine/platform/Quoted.h"
#include "engine/platform/ReadWholeFile.h"
#include "engine/platform/Utf8Path.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct LoaderEntry {
    std::vector<std::string> extensions;
    std::function<Result<std::shared_ptr<void>>(const fs::path&, const std::string&)> load;
};

// What a launch loads: its root, the assets it loaded and the pictures its screens asked for.
struct State {
    fs::path root;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::vector<std::weak_ptr<Texture2D>> requestedTextures;
};

// The run's resources: what a launch loaded stays with that launch.
State& state() {
    return RunState::Get<State>();
}

// How each type of asset is read: the code's own, registered once (from static initialisers
// too) and the same for every launch.
std::unordered_map<std::type_index, LoaderEntry>& loaders() {
    static std::unordered_map<std::type_index, LoaderEntry> all;
    return all;
}

// Good when `name` is a plain path below the root: '/'-separated parts, none empty, "." or
// "..", no backslash (a separator elsewhere) and nothing absolute; else why it is refused.
Result<> CheckName(std::string_view name) {
    if (name.empty()) {
        return Error("the resource name is empty");
    }
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        return Error("resource name \"" + std::string(name) +
                     "\" is refused: it holds a backslash or a NUL character");
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::string_view part = name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") {
            return Error(
                "resource name \"" + std::string(name) +
                "\" is refused: it must stay inside the Resources folder (no absolute path, "
                "no empty, \".\" or \"..\" part)");
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    if (PathFromUtf8(name).has_root_path()) {
        return Error("resource name \"" + std::string(name) +
                     "\" is refused: it is an absolute path");
    }
    return {};
}

// The first existing file for `name` with one of the extensions.
std::optional<fs::path> FindFile(const fs::path& root, std::string_view name,
                                 const std::vector<std::string>& extensions) {
    const fs::path base = root / PathFromUtf8(name);
    for (const std::string& extension : extensions) {
        fs::path file = base;
        file += PathFromUtf8(extension);
        std::error_code ec;
        // A file the platform brings later counts as there: its texture waits for it.
        if (fs::is_regular_file(file, ec) || DeferredFiles::Absent(file)) {
            return file;
        }
    }
    return std::nullopt;
}

Result<std::string> ReadResourceFile(const fs::path& file) {
    Result<std::string> text = ReadWholeFile(file);
    if (!text) {
        return Error::In(Quoted(file), text.error());
    }
    return text;
}

// A JSON object from a file; the error names the file.
Result<Json> ReadJsonObject(const fs::path& file) {
    const Result<std::string> text = ReadResourceFile(file);
    if (!text) {
        return text.failure();
    }
    Json json;
    try {
        json = Json::parse(*text);
    } catch (const Json::exception& e) {  // malformed, or a number beyond a double's range
        return Error::In(Quoted(file), std::string("not valid JSON (") + e.what() + ")");
    }
    if (!json.is_object()) {
        return Error::In(Quoted(file), "expected a JSON object");
    }
    return json;
}

// Unknown keys are errors: a misspelt field would otherwise be silently ignored.
Result<> OnlyKnownKeys(const Json& json, std::initializer_list<std::string_view> known,
                       const fs::path& file) {
    for (const auto& [key, value] : json.items()) {
        bool found = false;
        for (std::string_view k : known) {
            found = found || key == k;
        }
        if (!found) {
            return Error::In(Quoted(file), "unknown field \"" + key + "\"");
        }
    }
    return {};
}

// Matches exactly, including case: "pulse" gives nullopt, which LoadAnimationClip reports as an
// error instead of falling back to None.
std::optional<AnimationLook> LookFromName(std::string_view name) {
    if (name == "None") {
        return AnimationLook::None;
    }
    if (name == "Pulse") {
        return AnimationLook::Pulse;
    }
    if (name == "Burst") {
        return AnimationLook::Burst;
    }
    if (name == "Sparkle") {
        return AnimationLook::Sparkle;
    }
    return std::nullopt;
}

// {"length": seconds, "look": "Pulse" | "Burst" | "Sparkle" | "None"}; look defaults to None.
Result<std::shared_ptr<AnimationClip>> LoadAnimationClip(const fs::path& file, const std::string&) {
    const auto fail = [&](const std::string& reason) -> Result<std::shared_ptr<AnimationClip>> {
        return Error::In(Quoted(file), reason);
    };
    const Result<Json> json = ReadJsonObject(file);
    if (!json) {
        return json.failure();
    }
    if (Result<> known = OnlyKnownKeys(*json, {"length", "look"}, file); !known) {
        return std::move(known).failure();
    }
    const auto length = json->find("length");
    if (length == json->end()) {
        return fail("field \"length\" is missing");
    }
    if (!length->is_number() || length->get<double>() < 0.0) {
        return fail("field \"length\" must be a number of seconds, 0 or more (it is " +
                    length->dump() + ")");
    }
    const std::optional<float> seconds = ToFiniteFloat(length->get<double>());
    if (!seconds) {
        return fail("field \"length\": " + length->dump() +
                    " seconds is outside the range of a float");
    }
    AnimationLook look = AnimationLook::None;
    if (const auto lookField = json->find("look"); lookField != json->end()) {
        const std::optional<AnimationLook> named =
            lookField->is_string() ? LookFromName(lookField->get<std::string>()) : std::nullopt;
        if (!named) {
            return fail(
                "field \"look\" must be \"Pulse\", \"Burst\", \"Sparkle\" or \"None\" (it is " +
                lookField->dump() + ")");
        }
        look = *named;
    }
    return std::make_shared<AnimationClip>(PathToUtf8(file.stem()), *seconds, look);
}

// {"floats": {"_Saturation": 1.0, ...}}
Result<std::shared_ptr<Material>> LoadMaterial(const fs::path& file, const std::string&) {
    const Result<Json> json = ReadJsonObject(file);
    if (!json) {
        return json.failure();
    }
    if (Result<> known = OnlyKnownKeys(*json, {"floats"}, file); !known) {
        return std::move(known).failure();
    }
    auto material = std::make_shared<Material>(PathToUtf8(file.stem()));
    const auto floats = json->find("floats");
    if (floats == json->end()) {
        return material;
    }
    if (!floats->is_object()) {
        return Error::In(Quoted(file), "field \"floats\" must be an object of names to numbers");
    }
    for (const auto& [parameter, value] : floats->items()) {
        const std::optional<float> number =
            value.is_number() ? ToFiniteFloat(value.get<double>()) : std::nullopt;
        if (!number) {
            return Error::In(Quoted(file), "field \"floats." + parameter +
                                               "\" must be a number that fits a float (it is " +
                                               value.dump() + ")");
        }
        material->SetFloat(parameter, *number);
    }
    return material;
}

Result<std::shared_ptr<TextAsset>> LoadText(const fs::path& file, const std::string&) {
    Result<std::string> read = ReadResourceFile(file);
    if (!read) {
        return std::move(read).failure();
    }
    std::string text = std::move(read).value();
    // Editors on some systems start UTF-8 files with a byte-order mark; it is not text.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return std::make_shared<TextAsset>(PathToUtf8(file.stem()), std::move(text));
}

// Called for cache hits as well as fresh loads. Loading a new sprite notes its texture twice, once
// through the nested texture load and once for the sprite itself; TakeRequestedTextures removes
// such repeats.
void NoteTextureRequest(std::type_index type, const std::shared_ptr<void>& asset) {
    // Taken at every screen change; a run that never takes them keeps only the latest.
    constexpr std::size_t kKept = 1024;
    std::vector<std::weak_ptr<Texture2D>>& requested = state().requestedTextures;
    // Dropping half at a time keeps the cost of shifting the vector rare: at 1024 entries the
    // oldest 512 go, and the next 512 additions need no erase.
    if (requested.size() >= kKept) {
        requested.erase(requested.begin(), requested.begin() + kKept / 2);
    }
    // The cast from void is unchecked. It is right because an asset is cached under the type its
    // loader was registered for, and that same type is compared here.
    if (type == typeid(Texture2D)) {
        requested.push_back(std::static_pointer_cast<Texture2D>(asset));
    } else if (type == typeid(Sprite)) {
        requested.push_back(std::static_pointer_cast<Sprite>(asset)->texture());
    }
}

}  // namespace

// The cache is not touched: names already loaded keep giving their assets from the previous folder
// until they are unloaded or the cache is cleared.
void Resources::SetRoot(std::filesystem::path root) {
    state().root = std::move(root);
}

const std::filesystem::path& Resources::root() {
    return state().root;
}

void Resources::RegisterAny(std::type_index type, std::vector<std::string> extensions,
                            AnyLoader loader) {
    for (std::string& extension : extensions) {
        if (!extension.starts_with('.')) {
            extension.insert(extension.begin(), '.');
        }
    }
    loaders()[type] = LoaderEntry{std::move(extensions), std::move(loader)};
}

Result<std::shared_ptr<void>> Resources::LoadAny(std::type_index type, std::string_view name) {
    State& s = state();
    const std::pair<std::type_index, std::string> key{type, std::string(name)};
    if (const auto cached = s.cache.find(key); cached != s.cache.end()) {
        NoteTextureRequest(type, cached->second);
        return cached->second;
    }
    if (Result<> named = CheckName(name); !named) {
        return std::move(named).failure();
    }
    const auto entry = loaders().find(type);
    if (entry == loaders().end()) {
        return Error("no loader is registered for the type of resource \"" + key.second + "\"");
    }
    if (s.root.empty()) {
        return Error("resource \"" + key.second + "\": the Resources folder is not set");
    }
    const std::optional<fs::path> file = FindFile(s.root, name, entry->second.extensions);
    if (!file) {
        // Something that is no file under the name (a FIFO, a link to a device) is named as
        // what it is; it is never opened.
        for (const std::string& extension : entry->second.extensions) {
            fs::path other = s.root / PathFromUtf8(name);
            other += PathFromUtf8(extension);
            if (const std::optional<std::string> why = NotARegularFile(other)) {
                return Error::In(Quoted(other), *why);
            }
        }
        std::string tried;
        for (const std::string& extension : entry->second.extensions) {
            tried += (tried.empty() ? "" : ", ") + key.second + extension;
        }
        return Error("no resource \"" + key.second + "\" in " + Quoted(s.root) + " (looked for " +
                     tried + ")");
    }

    // A copy: the loader may load other resources (a sprite loads its texture), which may
    // register or cache while it runs.
    const auto load = entry->second.load;
    std::shared_ptr<void> asset;
    try {
        Result<std::shared_ptr<void>> loaded = load(*file, key.second);
        if (!loaded) {
            return std::move(loaded).failure();
        }
        asset = std::move(loaded).value();
    } catch (const std::exception& e) {
        return Error::In(Quoted(*file), e.what());
    }
    if (!asset) {
        return Error::In(Quoted(*file), "the file could not be loaded");
    }
    s.cache[key] = asset;
    NoteTextureRequest(type, asset);
    return asset;
}

// Hands over the list and empties it. Textures come in the order of their first request, each
// once, and the returned pointers keep them alive for as long as the caller holds the result.
std::vector<std::shared_ptr<Texture2D>> Resources::TakeRequestedTextures() {
    std::vector<std::shared_ptr<Texture2D>> alive;
    for (const std::weak_ptr<Texture2D>& texture : state().requestedTextures) {
        std::shared_ptr<Texture2D> held = texture.lock();
        if (held && std::find(alive.begin(), alive.end(), held) == alive.end()) {
            alive.push_back(std::move(held));
        }
    }
    state().requestedTextures.clear();
    return alive;
}

bool Resources::ExistsAny(std::type_index type, std::string_view name) {
    const State& s = state();
    if (s.cache.contains({type, std::string(name)})) {
        return true;
    }
    const auto entry = loaders().find(type);
    if (entry == loaders().end() || s.root.empty() || !CheckName(name)) {
        return false;
    }
    return FindFile(s.root, name, entry->second.extensions).has_value();
}

void Resources::ReleaseUnused() {
    auto& cache = state().cache;
    // Freeing one asset can leave another unused (a sprite held the texture): repeat until
    // nothing changes.
    bool released = true;
    while (released) {
        released = false;
        for (auto it = cache.begin(); it != cache.end();) {
            // A count of 1 means that the cache holds the only reference. With a sprite in use by
            // nobody, its texture counts 2 (cache and sprite); erasing the sprite brings it to 1,
            // and it goes in this pass or the next, whichever reaches it.
            if (it->second.use_count() == 1) {
                it = cache.erase(it);
                released = true;
            } else {
                ++it;
            }
        }
    }
}

// The name is the second half of the key, so the whole cache is scanned. It must match in full:
// "Stage" does not drop "Stage/Mask 01". The next load of the name reads its file again.
void Resources::Unload(std::string_view name) {
    std::erase_if(state().cache, [&](const auto& item) { return item.first.second == name; });
}

void Resources::ClearCache() {
    State& s = state();
    s.cache.clear();
    s.requestedTextures.clear();
}

void Resources::Clear() {
    State& s = state();
    s.cache.clear();
    loaders().clear();
    s.root.clear();
    s.requestedTextures.clear();
}

void Resources::RegisterBuiltInLoaders() {
    // A picture may ship as WebP (the browser build's stage pictures); a name with both files
    // takes the PNG.
    RegisterLoader<Texture2D>({".png", ".webp"}, [](const fs::path& file, const std::string&) {
        return Texture2D::FromPngFile(file);
    });
    RegisterLoader<Sprite>(
        {".png", ".webp"},
        [](const fs::path&, const std::string& name) -> Result<std::shared_ptr<Sprite>> {
            Result<std::shared_ptr<Texture2D>> texture = TryLoad<Texture2D>(name);
            if (!texture) {
                return std::move(texture).failure();
            }
            std::shared_ptr<Sprite> sprite = Sprite::Whole(*texture);
            sprite->SetName((*texture)->name());
            return sprite;
        });
    // A name with both files plays the WAV: extensions are tried in this order.
    RegisterLoader<AudioClip>({".wav", ".ogg"}, [](const fs::path& file, const std::string&) {
        return file.extension() == ".ogg" ? AudioClip::FromOggFile(file)
                                          : AudioClip::FromWavFile(file);
    });
    RegisterLoader<AnimationClip>({".anim"}, LoadAnimationClip);
    RegisterLoader<Material>({".mat"}, LoadMaterial);
    RegisterLoader<TextAsset>({".txt", ".xml", ".json"}, LoadText);
}

}  // namespace engine
