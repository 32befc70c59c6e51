#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/HeadlessSession.h"
#include "app/RunResult.h"

namespace app {

struct WindowedOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    std::optional<std::string> language;
    std::optional<std::uint32_t> seed;
    // The window closes after this many frames (a smoke test under a virtual display).
    std::optional<std::uint64_t> frameLimit;
    // Where F12 (and the last frame of a limited run) saves screenshots.
    std::filesystem::path screenshotDir = ".";
    // Plays this many attempts by itself, as the headless autoplay does, but drawn and timed in
    // the window: a headless session of `autoplaySession` (its data folder too, prefs in memory
    // without one) with the window as its presenter. Its transcript goes to `out`.
    std::optional<int> autoplay;
    HeadlessOptions autoplaySession;
};

// The game in its desktop window (the SDL build): measured frames, the mouse and touches, the
// services' placeholder panels, real sound. Runs until the player closes the window or the
// game quits. A limited run saves a screenshot of its last frame.
class WindowedSession {
public:
    static RunResult Run(const WindowedOptions& options, std::ostream& out);
    [[nodiscard]] static bool Available();
};

}  // namespace app
