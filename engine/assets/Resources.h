#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/Result.h"

namespace engine {

// Loads assets by name from the content's Resources folder. A name is the file's path below
// that folder, UTF-8, '/'-separated, without extension ("스테이지 순서", "Stage/Mask 01"); each
// asset type has a loader and the extensions it accepts. Loaded assets are cached by type and
// name and shared: a second Load gives the same object. Main thread only.
class Texture2D;

class Resources {
public:
    // Builds an asset from its file, or says why it cannot (naming the file). A loader that
    // throws is taken as one that failed, with the exception's text after the file's name.
    template <class T>
    using Loader = std::function<Result<std::shared_ptr<T>>(const std::filesystem::path& file,
                                                            const std::string& name)>;

    static void SetRoot(std::filesystem::path root);
    [[nodiscard]] static const std::filesystem::path& root();

    // The asset, or an error saying why there is none: there is no such resource, its file
    // fails to load, or the name leaves the Resources folder. Nothing is logged: the caller
    // decides.
    template <class T>
    [[nodiscard]] static Result<std::shared_ptr<T>> TryLoad(std::string_view name) {
        Result<std::shared_ptr<void>> asset = LoadAny(typeid(T), name);
        if (!asset) {
            return std::move(asset).failure();
        }
        return std::static_pointer_cast<T>(*asset);
    }
    // The asset, or nullptr where TryLoad gives an error, for a caller to whom why does not
    // matter (a missing optional picture).
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> Load(std::string_view name) {
        return TryLoad<T>(name).value_or(nullptr);
    }
    // Cached, or a file for it is there (without loading it).
    template <class T>
    [[nodiscard]] static bool Exists(std::string_view name) {
        return ExistsAny(typeid(T), name);
    }
    // Extensions are tried in the given order ("png" and ".png" both work). Registering a
    // type again replaces its loader.
    template <class T>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): moved below; the call is dependent
    static void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
        RegisterAny(
            typeid(T), std::move(extensions),
            [loader = std::move(loader)](const std::filesystem::path& file,
                                         const std::string& name) -> Result<std::shared_ptr<void>> {
                Result<std::shared_ptr<T>> asset = loader(file, name);
                if (!asset) {
                    return std::move(asset).failure();
                }
                return std::shared_ptr<void>(std::move(asset).value());
            });
    }
    // Texture2D (.png, decoded on first use), Sprite (.png, the whole texture with the pivot
    // at its centre, sharing the cached Texture2D of the same name), AudioClip (.wav, else .ogg),
    // AnimationClip (.anim), Material (.mat) and TextAsset (.txt, .xml, .json).
    static void RegisterBuiltInLoaders();

    // Drops cached assets that nothing outside the cache holds.
    static void ReleaseUnused();
    // Drops the cached assets of every type under `name`; holders keep theirs.
    static void Unload(std::string_view name);
    // Drops every cached asset; loaders and root stay. (The end of a run drops them anyway.)
    static void ClearCache();
    // Back to the start: no cache, no loaders, no root (for tests).
    static void Clear();

    // The textures asked for since the last call (as textures or as sprites, loaded or found in
    // the cache) that are still alive: what a screen just built will draw, for decoding ahead.
    [[nodiscard]] static std::vector<std::shared_ptr<Texture2D>> TakeRequestedTextures();

private:
    using AnyLoader = std::function<Result<std::shared_ptr<void>>(const std::filesystem::path& file,
                                                                  const std::string& name)>;

    static Result<std::shared_ptr<void>> LoadAny(std::type_index type, std::string_view name);
    static bool ExistsAny(std::type_index type, std::string_view name);
    static void RegisterAny(std::type_index type, std::vector<std::string> extensions,
                            AnyLoader loader);
};

}  // namespace engine
