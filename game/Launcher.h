#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/DecodePolicy.h"
#include "engine/core/Backend.h"
#include "engine/platform/Application.h"
#include "game/GameApp.h"

namespace game {

// How a session puts a launch of the game together: the content and data folders, the seed,
// the decode policy, the services' panels over the game, and the facts of the system the launch
// assumes. The window, headless runs, the browser, the benchmarks and the window test all build
// their launch here, so that they differ only in the values they give. A launcher is a value:
// each setter returns it, and Build leaves it as it was.
class Launcher {
public:
    explicit Launcher(std::filesystem::path contentDir);

    // Prefs, log and analytics in `dataDir`; none (the default) keeps the store in memory.
    Launcher& DataFolder(std::optional<std::filesystem::path> dataDir);
    // The random seed; none leaves the random state as it is.
    Launcher& Seed(std::optional<std::uint32_t> seed);
    // Whether pictures still decoding are waited for (the default, DecodePolicy::WaitAlways,
    // keeps a run independent of the worker's speed).
    Launcher& Decodes(engine::DecodePolicy policy);
    // Runs before each frame of the launch: the services' panels over the game follow the
    // services (app::ServiceOverlay::Update).
    Launcher& Overlay(std::function<void()> update);
    // A system language code ("ko", "zh-Hant"); none reads the locale environment.
    Launcher& Language(std::optional<std::string> code);
    // Start builds no screen but the first: the host runs GameApp::CheckBuiltLayouts itself
    // once its first frame is shown (GameAppOptions::layoutsBuiltAtStart).
    Launcher& LayoutsBuiltLater();
    // The network as the launch sees it, whatever this machine's.
    Launcher& Network(engine::NetworkReachability reachability);
    // What the process keeps across launches goes back to a device with no settings made: the
    // language and network a harness set, and the listeners on the service reports. (What a
    // launch owns starts afresh with its run in any case.) One process can then run several
    // launches one after the other.
    Launcher& FromProcessStart();
    // Runs once the process-start state is back and before the launch does anything it could
    // log or store: where a transcript attaches its listeners, so that it sees the whole launch.
    Launcher& Observer(std::function<void()> attach);

    // The launch on `backend`, which must outlive it; GameApp::Start checks the content and
    // builds the first screen.
    [[nodiscard]] std::unique_ptr<GameApp> Build(engine::Backend& backend) const;

    [[nodiscard]] const GameAppOptions& options() const { return options_; }

private:
    GameAppOptions options_;
    std::optional<std::string> language_;
    std::optional<engine::NetworkReachability> network_;
    bool fromProcessStart_ = false;
    std::function<void()> observer_;
};

}  // namespace game
