#pragma once

#include <string>
#include <vector>

#include "backends/sdl/FontChain.h"

namespace engine {
class SdlBackend;
}

namespace web {

// The page's fonts come in cuts by script: the ones the first screen needs (Latin and the
// game's symbols, and Korean, which the clear screen types) are packed with the content, and
// the Japanese and Chinese cut is downloaded from the page's server, at once when the player's
// language needs it and after the first frame otherwise. A cut that arrives is added to the
// text's font chain, which lays out and renders the text on screen again with it; until then
// the letters it holds are left out.
class FontFiles {
public:
    // The faces to open the window with: the packed cuts, and any later cut that a build
    // packed too.
    [[nodiscard]] static std::vector<engine::FontFace> FirstFaces();
    // Starts the downloads of the cuts that are not packed; with `now` false they wait for
    // FirstFrameShown. `backend` outlives the downloads (the page's game lives as long as the
    // page; a restart makes a new one, which calls Start again).
    // Whether the build packed every cut (then nothing is downloaded).
    [[nodiscard]] static bool AllPacked();
    static void Start(engine::SdlBackend& backend, bool now);
    static void FirstFrameShown();
    // The game that Start was given ends: arrivals until the next Start are only written to
    // the file system, where the next Start finds them.
    static void Stop();
    // Adds the cut whose files are at `regular` and `bold` to the running game's fonts.
    static void Arrived(const std::string& regular, const std::string& bold);
    // A cut could not be downloaded (`why` names its address): its letters stay left out, now
    // with a warning for each.
    static void Failed(const std::string& why);
    // How many later cuts there are, and how many were added to the font chain.
    [[nodiscard]] static int laterCount();
    [[nodiscard]] static int addedCount();
};

}  // namespace web
