#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "backends/sdl/FontChain.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class OverlayRenderer;
class Texture2D;
class UiRenderer;
class World;
struct OverlayState;

// Draws a World with the desktop's drawing code onto a surface in memory: no window, no
// display, no video driver. Headless runs take their screenshots with it. The picture has the
// engine's screen size (1080 x 1920 by default), read when each frame is drawn.
class SoftwareRenderTarget {
public:
    explicit SoftwareRenderTarget(const std::vector<FontFace>& faces = FontChain::DefaultFaces());
    ~SoftwareRenderTarget();
    SoftwareRenderTarget(const SoftwareRenderTarget&) = delete;
    SoftwareRenderTarget& operator=(const SoftwareRenderTarget&) = delete;

    // Draws one frame of the world (and the services' panels, when given) and returns it, or
    // null with the error logged.
    std::shared_ptr<Texture2D> Capture(World& world, const OverlayState* overlay = nullptr);
    // Draws one frame and writes it as a PNG file; false with an error naming the file logged.
    bool SaveScreenshot(World& world, const std::filesystem::path& file,
                        const OverlayState* overlay = nullptr);

    // The drawing code in use (null when the surface could not be made).
    [[nodiscard]] UiRenderer* ui() const { return ui_.get(); }
    // Adds a face to the end of the font chain, kept when the drawing code is made again.
    bool AddFont(const FontFace& face);

private:
    bool Prepare(int width, int height);
    void Release();

    std::vector<FontFace> faces_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<OverlayRenderer> overlay_;
};

}  // namespace engine
