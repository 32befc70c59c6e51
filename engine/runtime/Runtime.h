#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/DecodePolicy.h"
#include "engine/base/RunState.h"
#include "engine/core/Backend.h"
#include "engine/core/World.h"
#include "engine/layout/LayoutLoader.h"

namespace engine {

class EventSystem;

struct RuntimeOptions {
    // The content folder: Resources/, Layouts/ and the app's settings.
    std::filesystem::path contentDir;
    // Where the prefs store and the log file live; none keeps the store in memory.
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint32_t> seed;
    // Whether a picture still decoding on the worker is waited for when asked about: always
    // (the default, so that a run never depends on the worker's speed), or only in the first
    // frame (the window, where no later frame waits).
    DecodePolicy decodes = DecodePolicy::WaitAlways;
    int screenWidth = 1080;
    int screenHeight = 1920;
};

// One launch of the engine on a backend. It owns the run (RunState): everything the facades and
// the game's managers keep for a launch (the loaded assets, the prefs store, the log file, the
// decode worker, the services, the game session) is made inside it and ends with it, so a
// second Runtime in the same process starts clean. It also owns the layouts, the pointer
// dispatch and the World.
class Runtime {
public:
    Runtime(Backend& backend, RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Builds the first screen (after the earliest start-up hooks). False when it cannot be built.
    bool Start(const std::string& firstScene);
    void RunFrame() { world_->RunFrame(); }

    [[nodiscard]] World& world() { return *world_; }
    [[nodiscard]] LayoutLoader& layouts() { return layouts_; }
    [[nodiscard]] const RuntimeOptions& options() const { return options_; }

private:
    // First, so that it ends last: what the World's objects use while they are destroyed
    // is still there.
    RunState run_;
    RuntimeOptions options_;
    LayoutLoader layouts_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<World> world_;
};

}  // namespace engine
