#include "app/WindowedSession.h"

#include <memory>
#include <string>

#ifdef HM_APP_HAS_SDL
#include "app/Autoplayer.h"
#include "app/GameWindow.h"
#include "app/LeakCheckPause.h"
#include "app/ServiceOverlay.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/core/World.h"
#endif

namespace app {

#ifdef HM_APP_HAS_SDL

namespace {

RunResult PlayInWindow(const WindowedOptions& options, ServiceOverlay& overlay) {
    RunResult failure;
    const std::unique_ptr<GameWindow> game = GameWindow::Open(options, overlay, failure);
    if (!game) {
        return failure;
    }
    engine::World& world = game->world();
    while (!world.quitRequested()) {
        if (options.frameLimit && world.frameCount() >= *options.frameLimit) {
            break;
        }
        if (options.frameLimit && world.frameCount() + 1 == *options.frameLimit) {
            // The run ends after this frame: it is the one to show, whole or not.
            game->window().RequestScreenshot(engine::SdlBackend::ShotFrame::Next);
        }
        game->RunFrame();
    }
    return {};
}

// The autoplay of a headless run, with the window as its presenter.
RunResult AutoplayInWindow(const WindowedOptions& options, ServiceOverlay& overlay,
                           std::ostream& out) {
    engine::Result<std::unique_ptr<engine::SdlBackend>> opened =
        GameWindow::OpenWindow(options, overlay);
    if (!opened) {
        return {ExitStatus::Failure, opened.error()};
    }
    const std::unique_ptr<engine::SdlBackend> window = std::move(opened).value();
    HeadlessOptions headless = options.autoplaySession;
    headless.presenter = window.get();
    headless.beforeFrame = [&overlay] { overlay.Update(); };
    // Decoded as in the window played by hand: no frame after the first waits for one.
    headless.decodes = engine::DecodePolicy::WaitFirstFrame;
    RunResult result;
    {
        HeadlessSession session(headless, out);
        if (const engine::Result<> started = session.Start(); !started) {
            result = {ExitStatus::BadInput,
                      "bad content in " + options.contentDir.string() + ": " + started.error()};
        } else {
            {
                // The first frame brings up the graphics driver, which keeps what it allocates
                // until the process ends.
                [[maybe_unused]] const LeakCheckPause pause;
                session.RunFrame();
            }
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
