// The window exists only in the SDL build.
#ifdef HM_APP_HAS_SDL

#include "app/GameWindow.h"

#include <utility>

#include "app/LeakCheckPause.h"
#include "engine/core/World.h"

namespace app {

namespace {

const char* const kNoDisplayHint =
    ". Without a display, run headless (--headless --autoplay 12) or under xvfb-run.";

}  // namespace

// The frames of a game started before its window opened: the window's, once it is there.
class GameWindow::Frames final : public engine::Backend {
public:
    engine::SdlBackend* window = nullptr;
    double BeginFrame(engine::InputState& input) override { return window->BeginFrame(input); }
    void Draw(engine::World& world) override { window->Draw(world); }
};

GameWindow::GameWindow() : frames_(std::make_unique<Frames>()) {}

GameWindow::~GameWindow() {
    if (window_) {
        window_->SetOverlay(nullptr);
    }
}

game::Launcher GameWindow::Launch(const WindowedOptions& options, ServiceOverlay& overlay) {
    return game::Launcher(options.contentDir)
        .DataFolder(options.dataDir)
        .Seed(options.seed)
        .Decodes(engine::DecodePolicy::WaitFirstFrame)
        .Overlay([&overlay] { overlay.Update(); })
        .Language(options.language)
        .FromProcessStart();
}

engine::Result<std::unique_ptr<engine::SdlBackend>> GameWindow::OpenWindow(
    const WindowedOptions& options, ServiceOverlay& overlay) {
    engine::SdlBackendOptions window;
    window.screenshotDir = options.screenshotDir;
    engine::Result<std::unique_ptr<engine::SdlBackend>> backend = engine::Error("not opened");
    {
        // The window system's libraries keep what they set up until the process ends.
        [[maybe_unused]] const LeakCheckPause pause;
        backend = engine::SdlBackend::Create(window);
    }
    if (!backend) {
        return engine::Error(backend.error() + kNoDisplayHint);
    }
    (*backend)->SetOverlay(&overlay.state());
    return backend;
}

std::unique_ptr<GameWindow> GameWindow::Open(const WindowedOptions& options,
                                             ServiceOverlay& overlay, RunResult& failure) {
    std::unique_ptr<GameWindow> opened(new GameWindow());
    opened->game_ = Launch(options, overlay).Build(*opened->frames_);
    if (const engine::Result<> started = opened->game_->Start(); !started) {
        failure = {ExitStatus::BadInput,
                   "bad content in " + options.contentDir.string() + ": " + started.error()};
        return nullptr;
    }
    engine::Result<std::unique_ptr<engine::SdlBackend>> window = OpenWindow(options, overlay);
    if (!window) {
        failure = {ExitStatus::Failure, window.error()};
        return nullptr;
    }
    opened->window_ = std::move(window).value();
    opened->frames_->window = opened->window_.get();
    return opened;
}

void GameWindow::RunFrame() {
    if (world().frameCount() == 0) {
        // The first frame also brings up the graphics driver, which keeps what it allocates
        // until the process ends.
        [[maybe_unused]] const LeakCheckPause pause;
        game_->RunFrame();
        return;
    }
    game_->RunFrame();
}

}  // namespace app

#endif
