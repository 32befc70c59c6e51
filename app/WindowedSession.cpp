#include "app/WindowedSession.h"

#ifdef HM_APP_HAS_SDL
#include "app/Autoplayer.h"
#include "app/LeakCheckPause.h"
#include "app/ServiceOverlay.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/assets/TexturePreparer.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/GameApp.h"
#endif

namespace app {

#ifdef HM_APP_HAS_SDL

namespace {

// The autoplay of a headless run, with the window as its presenter.
RunResult RunAutoplay(const WindowedOptions& options, engine::SdlBackend& window,
                      ServiceOverlay& overlay, std::ostream& out) {
    HeadlessOptions headless = options.autoplaySession;
    headless.presenter = &window;
    headless.beforeFrame = [&overlay] { overlay.Update(); };
    HeadlessSession session(headless, out);
    std::string error;
    if (!session.Start(error)) {
        return {ExitStatus::BadInput,
                "bad content in " + options.contentDir.string() + ": " + error};
    }
    {
        // The first frame brings up the graphics driver, which keeps what it allocates until
        // the process ends.
        [[maybe_unused]] const LeakCheckPause pause;
        session.RunFrame();
    }
    return Autoplayer(session, headless.seed).Run(*options.autoplay);
}

}  // namespace

bool WindowedSession::Available() {
    return true;
}

RunResult WindowedSession::Run(const WindowedOptions& options, std::ostream& out) {
    if (options.language) {
        engine::Application::SetSystemLanguage(*options.language);
    }
    engine::SdlBackendOptions window;
    window.screenshotDir = options.screenshotDir;
    std::string error;
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::SdlAudioDevice> audio;
    {
        // The window system's and the sound system's libraries keep what they set up until the
        // process ends.
        [[maybe_unused]] const LeakCheckPause pause;
        backend = engine::SdlBackend::Create(window, &error);
        if (backend) {
            audio = std::make_unique<engine::SdlAudioDevice>();
        }
    }
    if (!backend) {
        return {ExitStatus::Failure,
                error +
                    ". Without a display, run headless (--headless --autoplay 12) or under "
                    "xvfb-run."};
    }
    engine::AudioDevice::SetCurrent(audio.get());
    // Stage pictures decode on the worker while the game goes on; no frame waits for one.
    engine::TexturePreparer::SetWaitForDecodes(false);
    ServiceOverlay overlay;
    backend->SetOverlay(&overlay.state());

    RunResult result;
    if (options.autoplay) {
        result = RunAutoplay(options, *backend, overlay, out);
    } else {
        game::GameAppOptions app;
        app.contentDir = options.contentDir;
        app.dataDir = options.dataDir;
        app.seed = options.seed;
        game::GameApp game(*backend, std::move(app));
        if (!game.Start(error)) {
            result = {ExitStatus::BadInput,
                      "bad content in " + options.contentDir.string() + ": " + error};
        } else {
            engine::World& world = game.runtime().world();
            while (!world.quitRequested()) {
                if (options.frameLimit && world.frameCount() >= *options.frameLimit) {
                    break;
                }
                if (options.frameLimit && world.frameCount() + 1 == *options.frameLimit) {
                    backend->RequestScreenshot();
                }
                overlay.Update();
                if (world.frameCount() == 0) {
                    // The first frame brings up the graphics driver, which keeps what it
                    // allocates until the process ends.
                    [[maybe_unused]] const LeakCheckPause pause;
                    game.RunFrame();
                } else {
                    game.RunFrame();
                }
            }
        }
    }
    backend->SetOverlay(nullptr);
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
