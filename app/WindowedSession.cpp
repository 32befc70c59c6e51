#include "app/WindowedSession.h"

#include <functional>
#include <memory>
#include <string>

#ifdef HM_APP_HAS_SDL
#include "app/Autoplayer.h"
#include "app/LeakCheckPause.h"
#include "app/ServiceOverlay.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/assets/TexturePreparer.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/GameApp.h"
#endif

namespace app {

#ifdef HM_APP_HAS_SDL

namespace {

const char* const kNoDisplayHint =
    ". Without a display, run headless (--headless --autoplay 12) or under xvfb-run.";

engine::Result<std::unique_ptr<engine::SdlBackend>> OpenGameWindow(const WindowedOptions& options,
                                                                   ServiceOverlay& overlay) {
    engine::SdlBackendOptions window;
    window.screenshotDir = options.screenshotDir;
    engine::Result<std::unique_ptr<engine::SdlBackend>> backend = engine::Error("not opened");
    {
        // The window system's libraries keep what they set up until the process ends.
        [[maybe_unused]] const LeakCheckPause pause;
        backend = engine::SdlBackend::Create(window);
    }
    if (backend) {
        (*backend)->SetOverlay(&overlay.state());
        // Stage pictures decode on the worker while the game goes on; no frame waits for one.
        engine::TexturePreparer::SetWaitForDecodes(false);
    }
    return backend;
}

// The first frame shows the whole screen: it waits for what is left of its pictures' decodes.
// It also brings up the graphics driver, which keeps what it allocates until the process ends.
void RunFirstWindowFrame(const std::function<void()>& frame) {
    [[maybe_unused]] const LeakCheckPause pause;
    engine::TexturePreparer::SetWaitForDecodes(true);
    frame();
    engine::TexturePreparer::SetWaitForDecodes(false);
}

// The frames of a game started before its window opened: the window's, once it is there.
class WindowToCome final : public engine::Backend {
public:
    engine::SdlBackend* window = nullptr;
    double BeginFrame(engine::InputState& input) override { return window->BeginFrame(input); }
    void Draw(engine::World& world) override { window->Draw(world); }
};

RunResult PlayInWindow(const WindowedOptions& options, ServiceOverlay& overlay) {
    game::GameAppOptions app;
    app.contentDir = options.contentDir;
    app.dataDir = options.dataDir;
    app.seed = options.seed;
    WindowToCome frames;
    game::GameApp game(frames, std::move(app));
    // The content is checked and the first screen built before the window opens: bad content
    // opens no window, and the menu's pictures decode on the worker while the window comes up.
    engine::TexturePreparer::SetWaitForDecodes(false);
    if (const engine::Result<> started = game.Start(); !started) {
        return {ExitStatus::BadInput,
                "bad content in " + options.contentDir.string() + ": " + started.error()};
    }
    engine::World& world = game.runtime().world();
    engine::Result<std::unique_ptr<engine::SdlBackend>> opened = OpenGameWindow(options, overlay);
    if (!opened) {
        return {ExitStatus::Failure, opened.error() + kNoDisplayHint};
    }
    const std::unique_ptr<engine::SdlBackend> window = std::move(opened).value();
    frames.window = window.get();
    while (!world.quitRequested()) {
        if (options.frameLimit && world.frameCount() >= *options.frameLimit) {
            break;
        }
        if (options.frameLimit && world.frameCount() + 1 == *options.frameLimit) {
            // The run ends after this frame: it is the one to show, whole or not.
            window->RequestScreenshot(engine::SdlBackend::ShotFrame::Next);
        }
        overlay.Update();
        if (world.frameCount() == 0) {
            RunFirstWindowFrame([&] { game.RunFrame(); });
        } else {
            game.RunFrame();
        }
    }
    window->SetOverlay(nullptr);
    return {};
}

// The autoplay of a headless run, with the window as its presenter.
RunResult AutoplayInWindow(const WindowedOptions& options, ServiceOverlay& overlay,
                           std::ostream& out) {
    engine::Result<std::unique_ptr<engine::SdlBackend>> opened = OpenGameWindow(options, overlay);
    if (!opened) {
        return {ExitStatus::Failure, opened.error() + kNoDisplayHint};
    }
    const std::unique_ptr<engine::SdlBackend> window = std::move(opened).value();
    HeadlessOptions headless = options.autoplaySession;
    headless.presenter = window.get();
    headless.beforeFrame = [&overlay] { overlay.Update(); };
    RunResult result;
    {
        HeadlessSession session(headless, out);
        if (const engine::Result<> started = session.Start(); !started) {
            result = {ExitStatus::BadInput,
                      "bad content in " + options.contentDir.string() + ": " + started.error()};
        } else {
            RunFirstWindowFrame([&] { session.RunFrame(); });
            result = Autoplayer(session, headless.seed).Run(*options.autoplay);
        }
    }
    window->SetOverlay(nullptr);
    return result;
}

}  // namespace

bool WindowedSession::Available() {
    return true;
}

RunResult WindowedSession::Run(const WindowedOptions& options, std::ostream& out) {
    if (options.language) {
        engine::Application::SetSystemLanguage(*options.language);
    }
    std::unique_ptr<engine::SdlAudioDevice> audio;
    {
        // The sound system's libraries keep what they set up until the process ends.
        [[maybe_unused]] const LeakCheckPause pause;
        audio = std::make_unique<engine::SdlAudioDevice>();
    }
    engine::AudioDevice::SetCurrent(audio.get());
    ServiceOverlay overlay;
    RunResult result =
        options.autoplay ? AutoplayInWindow(options, overlay, out) : PlayInWindow(options, overlay);
    engine::AudioDevice::SetCurrent(nullptr);
    engine::TexturePreparer::SetWaitForDecodes(true);
    return result;
}

#else

bool WindowedSession::Available() {
    return false;
}

RunResult WindowedSession::Run(const WindowedOptions&, std::ostream&) {
    return {ExitStatus::Failure,
            "this build has no window (it was built without the SDL backend); run with "
            "--headless"};
}

#endif

}  // namespace app
