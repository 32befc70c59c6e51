#include "web/WebGame.h"

#include <SDL.h>
#include <emscripten.h>

#include <charconv>
#include <string>

#include "app/ServiceOverlay.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/GameApp.h"
#include "game/Launcher.h"
#include "game/Localization/XmlLocalization/Localizer.h"
#include "web/BrowserPage.h"
#include "web/BrowserStorage.h"
#include "web/FontFiles.h"
#include "web/HeldMusic.h"
#include "web/StageFiles.h"

namespace web {
namespace {

WebGame* gCurrent = nullptr;

// The browser's online flag, as the game's internet reachability.
void ReportReachability(bool online) {
    engine::Application::ForceReachability(
        online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
               : engine::NetworkReachability::NotReachable);
}

// The back key on the menu would quit the game, which a page cannot do: it is dropped there
// unless a panel of the services' overlay is open, which it closes. Elsewhere it goes through.
int DropMenuBackKey(void* game, SDL_Event* event) {
    if (event->type != SDL_KEYDOWN ||
        (event->key.keysym.sym != SDLK_ESCAPE && event->key.keysym.sym != SDLK_AC_BACK)) {
        return 1;
    }
    return static_cast<WebGame*>(game)->TakesBackKey() ? 1 : 0;
}

}  // namespace

WebGame* WebGame::Current() {
    return gCurrent;
}

WebGame::WebGame() = default;

WebGame::~WebGame() {
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
    FontFiles::Stop();
    game_.reset();
    if (backend_) {
        backend_->SetOverlay(nullptr);
    }
    engine::AudioDevice::SetCurrent(nullptr);
}

int WebGame::Launch() {
    // Lives as long as the page: the browser calls its frames after main has returned.
    auto* game = new WebGame();
    if (!game->Start()) {
        delete game;
        return 1;
    }
    gCurrent = game;
    emscripten_set_main_loop_arg(&WebGame::FrameCallback, game, 0, 1);
    return 0;
}

bool WebGame::Start() {
    // The page's own language setting (?lang=ja) is the command line's --lang.
    engine::Application::SetSystemLanguage(
        BrowserPage::Parameter("lang").value_or(BrowserPage::Language()));
    online_ = BrowserPage::Online();
    ReportReachability(online_);

    engine::SdlBackendOptions window;
    window.fonts = FontFiles::FirstFaces();
    window.screenshotDir = "/tmp";
    window.hostPacesFrames = true;
    engine::Result<std::unique_ptr<engine::SdlBackend>> opened = engine::SdlBackend::Create(window);
    if (!opened) {
        BrowserPage::ShowProblem("The game cannot draw on this page", opened.error());
        return false;
    }
    backend_ = std::move(opened).value();
    // Letters of a font still to come are left out without a warning until it is here.
    backend_->uiFonts().SetAwaitingFaces(!FontFiles::AllPacked());
    audio_ = std::make_unique<engine::SdlAudioDevice>();
    // The menu's music starts after the first frame (its clip decodes whole as it starts).
    music_ = std::make_unique<HeldMusic>(*audio_);
    engine::AudioDevice::SetCurrent(music_.get());
    overlay_ = std::make_unique<app::ServiceOverlay>();
    backend_->SetOverlay(&overlay_->state());

    std::optional<std::uint32_t> seedValue;
    if (const std::optional<std::string> seed = BrowserPage::Parameter("seed")) {
        std::uint32_t value = 0;
        const auto [end, ec] = std::from_chars(seed->data(), seed->data() + seed->size(), value);
        if (ec == std::errc() && end == seed->data() + seed->size()) {
            seedValue = value;
        }
    }
    SDL_SetEventFilter(&DropMenuBackKey, this);
    storage_ = std::make_unique<BrowserStorage>();
    // Each stage's picture and mask come after the first frame, when the stage is near.
    if (const engine::Result<> registered = StageFiles::Register(kContentDir); !registered) {
        BrowserPage::ShowProblem("The game's content could not be loaded", registered.error());
        engine::Log::Error("bad content: " + registered.error());
        return false;
    }
    // The page's build has no threads, so no decode worker either: a picture decodes when it is
    // first used, or the page decodes it as it arrives. The launcher's default decode policy.
    game_ = game::Launcher(kContentDir)
                .DataFolder(std::filesystem::path(kDataDir))
                .Seed(seedValue)
                .Overlay([this] { overlay_->Update(); })
                .LayoutsBuiltLater()
                .Build(*backend_);
    if (const engine::Result<> started = game_->Start(); !started) {
        BrowserPage::ShowProblem("The game's content could not be loaded", started.error());
        engine::Log::Error("bad content: " + started.error());
        return false;
    }
    storage_->Poll();
    // The Japanese and Chinese letters come in a font of their own: at once for a player who
    // reads one of those, after the first frame for the others.
    const game::Locale locale = game::Localizer::CurrentLocale();
    FontFiles::Start(*backend_, locale == game::Locale::Japanese ||
                                    locale == game::Locale::ChineseSimplified ||
                                    locale == game::Locale::ChineseTraditional);
    return true;
}

void WebGame::FrameCallback(void* game) {
    static_cast<WebGame*>(game)->Frame();
}

void WebGame::Frame() {
    // The first frame waits a little for the interface art the page decodes on its own thread.
    if (game_->runtime().world().frameCount() == 0 && !StageFiles::AheadSettled()) {
        return;
    }
    const bool online = BrowserPage::Online();
    if (online != online_) {
        online_ = online;
        ReportReachability(online);
    }
    const bool first = game_->runtime().world().frameCount() == 0;
    // The launch's work that the first frame need not wait for, one piece a frame after it.
    if (!first && music_->holding()) {
        music_->Release();
    } else if (!first && !layoutsChecked_) {
        layoutsChecked_ = true;
        if (const engine::Result<> built = game::GameApp::CheckBuiltLayouts(kContentDir); !built) {
            BrowserPage::ShowProblem("The game's content could not be loaded", built.error());
            engine::Log::Error("bad content: " + built.error());
            emscripten_cancel_main_loop();
            return;
        }
    }
    game_->RunFrame();
    storage_->Poll();
    if (engine::World::HasCurrent()) {
        const std::string& scene = engine::World::Current().activeScene().name();
        if (scene != scene_) {
            scene_ = scene;
            BrowserPage::SceneShown(scene_);
        }
    }
    if (first) {
        BrowserPage::FirstFrameShown();
        StageFiles::FirstFrameShown();
        FontFiles::FirstFrameShown();
    }
    if (game_->quitRequested()) {
        End();
    }
}

bool WebGame::TakesBackKey() const {
    if (scene_ != "MenuScene") {
        return true;
    }
    return overlay_->state().modal();
}

void WebGame::End() {
    // A page has no app to quit: the game ends only by the reset of progress (the back key on
    // the menu is dropped), and starts again as a new launch, which reads what the reset stored.
    emscripten_cancel_main_loop();
    SDL_SetEventFilter(nullptr, nullptr);
    gCurrent = nullptr;
    delete this;
    BrowserPage::Restart();
}

}  // namespace web

// The browser's back gesture during play (web/page.js): the game's back key, as a phone's back
// button sends it.
extern "C" EMSCRIPTEN_KEEPALIVE void hm_back_key() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}
