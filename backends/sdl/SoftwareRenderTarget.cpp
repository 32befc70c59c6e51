#include "backends/sdl/SoftwareRenderTarget.h"

#include <SDL.h>

#include <string>

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/OverlayRenderer.h"
#include "backends/sdl/RendererCapture.h"
#include "backends/sdl/UiRenderer.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/ui/Screen.h"

namespace engine {

SoftwareRenderTarget::SoftwareRenderTarget(const std::vector<FontFace>& faces) : faces_(faces) {
    Prepare(Screen::width(), Screen::height());
}

SoftwareRenderTarget::~SoftwareRenderTarget() {
    Release();
}

bool SoftwareRenderTarget::AddFont(const FontFace& face) {
    if (ui_ != nullptr && !ui_->fonts().AddFace(face)) {
        return false;
    }
    faces_.push_back(face);
    return true;
}

void SoftwareRenderTarget::Release() {
    overlay_.reset();
    ui_.reset();  // its textures belong to the renderer
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

bool SoftwareRenderTarget::Prepare(int width, int height) {
    if (surface_ != nullptr && surface_->w == width && surface_->h == height) {
        return true;
    }
    Release();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_ == nullptr) {
        Log::Error("The software drawing surface (" + std::to_string(width) + "x" +
                   std::to_string(height) + ") cannot be made: " + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        Log::Error(std::string("The software renderer cannot start: ") + SDL_GetError());
        Release();
        return false;
    }
    ui_ = std::make_unique<UiRenderer>(renderer_, faces_);
    overlay_ = std::make_unique<OverlayRenderer>(*ui_);
    return true;
}

std::shared_ptr<Texture2D> SoftwareRenderTarget::Capture(World& world,
                                                         const OverlayState* overlay) {
    const int width = Screen::width();
    const int height = Screen::height();
    if (!Prepare(width, height)) {
        return nullptr;
    }
    const Letterbox box(width, height, width, height);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    ui_->Draw(world, box);
    if (overlay != nullptr) {
        overlay_->Draw(*overlay, box);
    }
    std::shared_ptr<Texture2D> picture = RendererCapture::Read(renderer_, 0, 0, width, height);
    ui_->EndFrame();
    return picture;
}

bool SoftwareRenderTarget::SaveScreenshot(World& world, const std::filesystem::path& file,
                                          const OverlayState* overlay) {
    const std::shared_ptr<Texture2D> picture = Capture(world, overlay);
    if (picture == nullptr) {
        Log::Error("Screenshot \"" + file.string() + "\" not written: nothing was drawn");
        return false;
    }
    return RendererCapture::WritePng(*picture, file);
}

}  // namespace engine
