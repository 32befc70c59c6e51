#pragma once

#include <filesystem>
#include <string>

#include "engine/base/Result.h"

namespace web {

// The content files the page downloads after the first frame (each stage's picture and mask),
// listed by the build in a file of the packed content: each is registered with the engine's
// DeferredFiles and fetched from the page's server when the game first wants it, then written
// into the packed content's folder.
class StageFiles {
public:
    // Where the build's list is in the packed files.
    static constexpr const char* kListFile = "/deferred.json";

    // Reads the list and registers its files under `contentDir` (the packed content's folder);
    // an error naming the list and the entry when it is not one the build writes. No list is no
    // error: everything was packed.
    static engine::Result<> Register(const std::filesystem::path& contentDir);
    // Files asked for before the first frame was shown are fetched from now on, and later ones
    // at once: what the menu's first frame needs comes first.
    static void FirstFrameShown();
    // The files listed and how many of them are here, for the page's loading look and tests.
    [[nodiscard]] static std::size_t listed();
    [[nodiscard]] static std::size_t here();
};

}  // namespace web
