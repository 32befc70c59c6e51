#include "backends/sdl/RendererCapture.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/PngFileWriter.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"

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
    const Result<> written =
        PngFileWriter::WriteNow(picture.width(), picture.height(), picture.pixels().data(),
                                PngCodec::RowOrder::BottomFirst, file);
    if (!written) {
        Log::Error("Screenshot " + written.error());
        return false;
    }
    return true;
}

}  // namespace engine
