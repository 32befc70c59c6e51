#pragma once

#include <memory>
#include <string>

#include "app/RunResult.h"
#include "app/ServiceOverlay.h"
#include "app/WindowedSession.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/base/Result.h"
#include "game/GameApp.h"
#include "game/Launcher.h"

namespace app {

// The player's game in its desktop window (the SDL build): the launch, the window with the
// services' panels over the game, and the frame that the player's loop runs. The window test
// plays this same object, so that what it tests is the window as the player runs it.
class GameWindow {
public:
    // Starts the game, then opens its window: the content is checked and the first screen
    // built first, so that bad content opens no window and the menu's pictures decode on the
    // worker while the window comes up. Null with `failure` saying why when either fails.
    // `overlay` must outlive the window.
    [[nodiscard]] static std::unique_ptr<GameWindow> Open(const WindowedOptions& options,
                                                          ServiceOverlay& overlay,
                                                          RunResult& failure);
    // The window alone, with the services' panels over what it draws (the autoplay in the
    // window plays a headless session in it). An error saying so when there is no display.
    [[nodiscard]] static engine::Result<std::unique_ptr<engine::SdlBackend>> OpenWindow(
        const WindowedOptions& options, ServiceOverlay& overlay);

    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // One frame as the player's window runs it.
    void RunFrame();

    [[nodiscard]] game::GameApp& game() { return *game_; }
    [[nodiscard]] engine::World& world() { return game_->runtime().world(); }
    [[nodiscard]] engine::SdlBackend& window() { return *window_; }

private:
    class Frames;

    GameWindow();
    // The launch of the game in the window: no frame after the first waits for a decode, and
    // the services' panels follow the services before each frame.
    [[nodiscard]] static game::Launcher Launch(const WindowedOptions& options,
                                               ServiceOverlay& overlay);

    std::unique_ptr<Frames> frames_;
    std::unique_ptr<game::GameApp> game_;
    std::unique_ptr<engine::SdlBackend> window_;
};

}  // namespace app
