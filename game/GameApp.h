#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/DecodePolicy.h"
#include "engine/base/Result.h"
#include "engine/core/Backend.h"
#include "engine/runtime/Runtime.h"
#include "game/ContentNames.h"

namespace game {

struct GameAppOptions {
    std::filesystem::path contentDir;
    // Prefs, log and analytics; none keeps the store in memory.
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint32_t> seed;
    std::string firstScene = kMenuScene;
    // Whether the launch's frames wait for pictures still decoding (engine::RuntimeOptions).
    engine::DecodePolicy decodes = engine::DecodePolicy::WaitAlways;
    // Whether Start builds every screen and template once to check it. A host that must show
    // its first frame soon (the browser) leaves it out and runs CheckBuiltLayouts after that
    // frame; Start still checks that the screens the game opens by name are there.
    bool layoutsBuiltAtStart = true;
    // Runs before each frame (the services' panels over the game follow the services).
    std::function<void()> beforeFrame;
};

// One launch of the game on a backend: checks the content, installs the services, starts the
// string tables and builds the first screen. Sessions build it with game::Launcher.
class GameApp {
public:
    GameApp(engine::Backend& backend, GameAppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // An error naming the file and field when the content is bad or the first screen cannot
    // be built; nothing has run then.
    engine::Result<> Start();
    void RunFrame();
    [[nodiscard]] bool quitRequested() { return runtime_->world().quitRequested(); }
    [[nodiscard]] engine::Runtime& runtime() { return *runtime_; }

    // Loads the stage table, every stage (picture and mask headers), the UI text table, the
    // settings and the string tables, and builds every screen and template once, reporting the
    // first problem. Used by Start and by the content checker.
    // Without `buildLayouts` the layouts are only looked for, not built.
    static engine::Result<> CheckContent(const std::filesystem::path& contentDir,
                                         bool buildLayouts = true);
    // Builds every screen and template of the content once, apart from the game, reporting the
    // first that cannot be built.
    static engine::Result<> CheckBuiltLayouts(const std::filesystem::path& contentDir);

private:
    static engine::Result<> CheckStringTables(const std::filesystem::path& folder);
    static engine::Result<> CheckLayouts(const std::filesystem::path& folder, bool build);
    static engine::Result<> BuildLayouts(const std::filesystem::path& folder);

    GameAppOptions options_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace game
