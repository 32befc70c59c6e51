#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backends/overlay/OverlayInput.h"
#include "backends/sdl/FontChain.h"
#include "backends/sdl/Letterbox.h"
#include "backends/sdl/SdlPointerInput.h"
#include "engine/assets/PngFileWriter.h"
#include "engine/base/Result.h"
#include "engine/core/Backend.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class OverlayRenderer;
class UiRenderer;
struct OverlayState;

struct SdlBackendOptions {
    // The window's size in points; the game area inside it keeps 9:16 with bars on the spare
    // sides, at the full pixel resolution of a high-DPI screen.
    int windowWidth = 540;
    int windowHeight = 960;
    std::string title = "Hollowmere";
    // Where F12 saves screenshots.
    std::filesystem::path screenshotDir = ".";
    std::vector<FontFace> fonts = FontChain::DefaultFaces();
    // The host calls each frame when it is due (a browser's animation frames): a frame never
    // waits out the rest of its 60 Hz slot.
    bool hostPacesFrames = false;
};

// The desktop platform: a resizable portrait window drawn through SDL's renderer, the frame's
// measured duration, and input. The mouse is one touch and real touches are followed, both
// mapped through the letterbox onto the engine's screen (a press on a bar is no touch), and a
// press released before the frame still counts as a touch in that frame; the wheel scrolls;
// Escape is the back key; closing the window quits the World; F12 saves a screenshot of the
// game area.
class SdlBackend final : public Backend {
public:
    // The longest frame duration reported: a stall (a dragged window, a breakpoint) does not
    // make the game jump ahead.
    static constexpr double kMaxFrameSeconds = 0.1;
    // Texture bytes uploaded per frame after the first: a 1080 x 1920 picture takes 8 frames.
    static constexpr std::size_t kUploadBytesPerFrame = std::size_t{1024} * 1024;
    // A screenshot waits at most this many frames for pictures that are still going up.
    static constexpr int kScreenshotWaitFrames = 60;

    // Opens the window; an error saying why when there is no display or no renderer.
    // SDL's drivers that draw into memory only ("offscreen", "dummy") count as a display only
    // when SDL_VIDEODRIVER names them.
    [[nodiscard]] static Result<std::unique_ptr<SdlBackend>> Create(SdlBackendOptions options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    double BeginFrame(InputState& input) override;
    void Draw(World& world) override;

    // The services' panels: drawn over the game, and first to see each press. Null for none;
    // the state must outlive its use.
    void SetOverlay(OverlayState* overlay) { overlay_ = overlay; }
    // Which frame a screenshot shows: the first whole one (F12: a picture still going up is
    // waited for), or the next one as it is (the last frame of a run that then ends).
    enum class ShotFrame { FirstWhole, Next };
    // Saves a screenshot of a frame to come (F12 asks for one). The frame only reads the pixels
    // back; the PNG is encoded and written on the writer's thread.
    void RequestScreenshot(ShotFrame frame = ShotFrame::FirstWhole) {
        screenshotRequested_ = true;
        screenshotWaits_ = frame == ShotFrame::FirstWhole;
    }
    // Waits for the screenshots being written and logs what became of them (the backend's end
    // does too).
    void FinishScreenshots() { screenshots_.Drain(); }
    // The file the latest written screenshot went to (empty before the first).
    [[nodiscard]] const std::filesystem::path& lastScreenshot() const { return lastScreenshot_; }
    // The window was closed (the World was told to quit too).
    [[nodiscard]] bool closeRequested() const { return closeRequested_; }
    [[nodiscard]] const Letterbox& letterbox() const { return box_; }
    [[nodiscard]] SDL_Window* window() const { return window_; }
    // Adds a face to the end of the text's font chain (a font that arrived after the window
    // opened); text is laid out and rendered again with it. False when it cannot be opened.
    bool AddFont(const FontFace& face);
    // The text's font chain (the window's drawing code is made with the backend).
    [[nodiscard]] FontChain& uiFonts();

private:
    explicit SdlBackend(SdlBackendOptions options);
    Result<> Open();
    void UpdateLetterbox();
    double MeasureFrame();
    void SaveScreenshot();

    SdlBackendOptions options_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<OverlayRenderer> overlayRenderer_;
    OverlayState* overlay_ = nullptr;
    OverlayInput overlayInput_;
    SdlPointerInput pointer_;
    Letterbox box_;
    std::uint64_t lastCounter_ = 0;
    bool screenshotRequested_ = false;
    bool screenshotWaits_ = true;
    int screenshotWaitedFrames_ = 0;  // frames the requested screenshot waited for its pictures
    bool closeRequested_ = false;
    std::filesystem::path lastScreenshot_;
    // Files chosen for screenshots still being written.
    std::set<std::filesystem::path> writing_;
    // Last: it is drained, telling this backend, before the rest goes.
    PngFileWriter screenshots_;
};

}  // namespace engine
