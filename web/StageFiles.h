#pragma once

#include <cstdint>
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

    // Has the textures of the packed images take the decodes the page makes of them ahead
    // (page.js), then reads the list and registers its files under `contentDir` (the packed
    // content's folder); an error naming the list and the entry when it is not one the build
    // writes. No list is no error: everything was packed.
    static engine::Result<> Register(const std::filesystem::path& contentDir);
    // Files asked for before the first frame was shown are fetched from now on, and later ones
    // at once: what the menu's first frame needs comes first.
    static void FirstFrameShown();
    // The page decodes an arrived image itself (off its thread) into room that PixelsFor
    // makes (width * height * 4 bytes, RGBA, bottom row first; null for a size that is not
    // one), then hands it over with Decoded: the file is here with those pixels. Decoded for a
    // file without room is a plain arrival (the game decodes the file).
    static std::uint8_t* PixelsFor(const std::filesystem::path& file, std::int32_t width,
                                   std::int32_t height);
    static void Decoded(const std::filesystem::path& file);
    // Whether the decodes the page made ahead of the first frame (the packed interface art)
    // have come back, or the first frame has waited long enough for them (a second): until
    // then the first frame is put off, since a decode that has not come is made again on the
    // game's thread, which takes longer than the wait.
    [[nodiscard]] static bool AheadSettled();
    // The files listed and how many of them are here, for the page's loading look and tests.
    [[nodiscard]] static std::size_t listed();
    [[nodiscard]] static std::size_t here();
};

}  // namespace web
