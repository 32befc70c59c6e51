#include "backends/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <string>
#include <string_view>

#include "backends/sdl/OverlayRenderer.h"
#include "backends/sdl/OverlayState.h"
#include "backends/sdl/RendererCapture.h"
#include "backends/sdl/UiRenderer.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TexturePreparer.h"
#include "engine/base/Log.h"
#include "engine/core/FrameProfiler.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// SDL's video drivers that draw into memory only. Without a display SDL falls back to one of
// them by itself, and the window would run where nobody sees it.
bool DrawsNowhere(std::string_view driver) {
    return SameNameIgnoringCase(driver, "offscreen") || SameNameIgnoringCase(driver, "dummy");
}

// Whether SDL_VIDEODRIVER (the environment variable, or the hint of that name) names `driver`;
// like SDL, it may list several, separated by commas.
bool DriverWasAskedFor(std::string_view driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string_view names = hint != nullptr ? hint : "";
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        if (SameNameIgnoringCase(names.substr(0, comma), driver)) {
            return true;
        }
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return false;
}

}  // namespace

Result<std::unique_ptr<SdlBackend>> SdlBackend::Create(SdlBackendOptions options) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(std::move(options)));
    if (Result<> opened = backend->Open(); !opened) {
        return std::move(opened).failure();
    }
    return backend;
}

SdlBackend::SdlBackend(SdlBackendOptions options) : options_(std::move(options)) {}

Result<> SdlBackend::Open() {
    auto fail = [&](const std::string& what) -> Result<> {
        return Error(what + ": " + SDL_GetError());
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail("No display for the game window");
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && DrawsNowhere(driver) && !DriverWasAskedFor(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Error(std::string("No display for the game window (SDL found only its '") + driver +
                     "' video driver, which shows nothing)");
    }
    videoStarted_ = true;
    // The first click on a window that is not focused still plays.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options_.windowWidth, 1), std::max(options_.windowHeight, 1),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        return fail("The game window cannot be opened");
    }
    SDL_SetWindowMinimumSize(window_, 90, 160);
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        return fail("The game window has no renderer");
    }
    SDL_RendererInfo info;
    vsync_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    ui_ = std::make_unique<UiRenderer>(renderer_, options_.fonts);
    overlayRenderer_ = std::make_unique<OverlayRenderer>(*ui_);
    pointer_.filter = [this](const PointerEvent& event) {
        return overlay_ != nullptr && overlayInput_.HandlePointer(*overlay_, event);
    };
    UpdateLetterbox();
    return {};
}

bool SdlBackend::AddFont(const FontFace& face) {
    if (ui_ == nullptr || !ui_->fonts().AddFace(face)) {
        return false;
    }
    options_.fonts.push_back(face);
    return true;
}

FontChain& SdlBackend::uiFonts() {
    return ui_->fonts();
}

SdlBackend::~SdlBackend() {
    screenshots_.Drain();
    overlayRenderer_.reset();
    ui_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlBackend::UpdateLetterbox() {
    int windowW = 0;
    int windowH = 0;
    int outputW = 0;
    int outputH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    if (SDL_GetRendererOutputSize(renderer_, &outputW, &outputH) != 0) {
        outputW = windowW;
        outputH = windowH;
    }
    box_ = Letterbox(Screen::width(), Screen::height(), outputW, outputH, windowW, windowH);
}

double SdlBackend::MeasureFrame() {
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (lastCounter_ == 0) {
        lastCounter_ = now;
        return kFrameSeconds;
    }
    double seconds = static_cast<double>(now - lastCounter_) / frequency;
    // Without vsync, wait out the rest of a 60 Hz frame rather than spin.
    if (!vsync_ && !options_.hostPacesFrames && seconds < kFrameSeconds) {
        const FrameProfiler::Scope waiting(FramePhase::Idle);
        SDL_Delay(static_cast<Uint32>((kFrameSeconds - seconds) * 1000.0));
        now = SDL_GetPerformanceCounter();
        seconds = static_cast<double>(now - lastCounter_) / frequency;
    }
    lastCounter_ = now;
    return std::clamp(seconds, 0.0, kMaxFrameSeconds);
}

double SdlBackend::BeginFrame(InputState& input) {
    const double seconds = MeasureFrame();
    screenshots_.Deliver();
    UpdateLetterbox();
    pointer_.BeginFrame();
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        // A press that must give the game a frame without touches first stays queued, with
        // everything after it, for the next frame.
        if (pointer_.HoldsBack(event)) {
            break;
        }
        SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        switch (event.type) {
            case SDL_QUIT:
                closeRequested_ = true;
                if (World::HasCurrent()) {
                    World::Current().Quit();
                }
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat != 0) {
                    break;
                }
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                    input.backKeyDown = input.backKeyDown || overlay_ == nullptr ||
                                        !OverlayInput::HandleBack(*overlay_);
                } else if (event.key.keysym.sym == SDLK_F12) {
                    RequestScreenshot(ShotFrame::FirstWhole);
                }
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    UpdateLetterbox();
                }
                break;
            default:
                pointer_.Handle(event, box_, input);
                break;
        }
    }
    input.touchCount = pointer_.EndFrame();
    return seconds;
}

void SdlBackend::Draw(World& world) {
    const FrameProfiler::Scope drawing(FramePhase::Draw);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    ui_->Draw(world, box_);
    if (overlay_ != nullptr) {
        overlayRenderer_->Draw(*overlay_, box_);
    }
    // What the frame's own pictures left of the upload budget goes to pictures about to be shown
    // (the next stage's, while the clear screen is up).
    TexturePreparer::ForEachToDraw(
        [this](const std::shared_ptr<Texture2D>& texture) { ui_->textures().Warm(texture); });
    // Read before presenting: what the back buffer holds afterwards is undefined. The frame
    // read is the one presented next, so the shot is a frame the player sees; a frame that left
    // out a picture still going up is not taken but the first whole one after it (a panel's art
    // appears a few frames after the panel when its pictures are large).
    if (screenshotRequested_) {
        if (!screenshotWaits_ || !ui_->textures().leftOutThisFrame() ||
            screenshotWaitedFrames_ >= kScreenshotWaitFrames) {
            if (screenshotWaitedFrames_ >= kScreenshotWaitFrames) {
                Log::Warning("Screenshot taken with pictures still loading after " +
                             std::to_string(kScreenshotWaitFrames) + " frames");
            }
            screenshotRequested_ = false;
            screenshotWaitedFrames_ = 0;
            SaveScreenshot();
        } else {
            ++screenshotWaitedFrames_;
        }
    }
    {
        // With vsync the present waits for the display, which is no work of the frame.
        const FrameProfiler::Scope presenting(vsync_ ? FramePhase::Idle : FramePhase::Draw);
        SDL_RenderPresent(renderer_);
    }
    ui_->EndFrame();
    // The first frame shows the whole screen at once; after it a large picture goes up over a
    // few frames rather than stall one.
    ui_->textures().SetUploadBudget(kUploadBytesPerFrame);
}

void SdlBackend::SaveScreenshot() {
    const int x = static_cast<int>(std::lround(box_.areaX()));
    const int y = static_cast<int>(std::lround(box_.areaY()));
    const int w = static_cast<int>(std::lround(box_.areaWidth()));
    const int h = static_cast<int>(std::lround(box_.areaHeight()));
    std::vector<std::uint8_t> rows;
    if (!RendererCapture::ReadRows(renderer_, x, y, w, h, rows)) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path file =
        options_.screenshotDir / ("hollowmere-" + std::string(stamp) + ".png");
    for (int n = 2; std::filesystem::exists(file) || writing_.contains(file); ++n) {
        file = options_.screenshotDir /
               ("hollowmere-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    }
    writing_.insert(file);
    screenshots_.Write(w, h, std::move(rows), PngCodec::RowOrder::TopFirst, file,
                       [this, file](const Result<>& written) {
                           writing_.erase(file);
                           if (!written) {
                               Log::Error("Screenshot " + written.error());
                               return;
                           }
                           lastScreenshot_ = file;
                           Log::Info("Screenshot saved to \"" + file.string() + "\"");
                       });
}

}  // namespace engine
