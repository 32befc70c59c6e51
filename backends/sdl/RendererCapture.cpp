#include "backends/sdl/RendererCapture.h"

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/platform/Log.h"

namespace engine {

bool RendererCapture::ReadRows(SDL_Renderer* renderer, int x, int y, int width, int height,
                               std::vector<std::uint8_t>& topFirst) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screenshot of an empty area refused");
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    topFirst.resize(rowBytes * static_cast<std::size_t>(height));
    const SDL_Rect area{x, y, width, height};
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, topFirst.data(),
                             static_cast<int>(rowBytes)) != 0) {
        Log::Error(std::string("Screenshot cannot be read from the renderer: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::shared_ptr<Texture2D> RendererCapture::Read(SDL_Renderer* renderer, int x, int y, int width,
                                                 int height) {
    std::vector<std::uint8_t> topFirst;
    if (!ReadRows(renderer, x, y, width, height, topFirst)) {
        return nullptr;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // Textures keep the bottom row first.
    std::vector<std::uint8_t> bottomFirst(topFirst.size());
    for (int row = 0; row < height; ++row) {
        std::memcpy(bottomFirst.data() + static_cast<std::size_t>(row) * rowBytes,
                    topFirst.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes,
                    rowBytes);
    }
    return Texture2D::FromPixels(width, height, std::move(bottomFirst));
}

bool RendererCapture::WritePng(const Texture2D& picture, const std::filesystem::path& file) {
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    if (png.empty()) {
        Log::Error("Screenshot \"" + file.string() +
                   "\" not written: the picture cannot be encoded");
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
        Log::Error("Screenshot \"" + file.string() + "\" cannot be written" +
                   (ec ? ": " + ec.message() : std::string()));
        return false;
    }
    return true;
}

}  // namespace engine
