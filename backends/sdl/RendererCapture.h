#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Texture2D;

// Reads back what a renderer drew and writes it as a PNG file.
class RendererCapture {
public:
    // The pixels of the rectangle (output pixels, origin top-left) as a texture, or null with
    // the error logged.
    [[nodiscard]] static std::shared_ptr<Texture2D> Read(SDL_Renderer* renderer, int x, int y,
                                                         int width, int height);
    // The same pixels as RGBA8 rows, top row first (as the renderer keeps them: no flip);
    // false with the error logged.
    static bool ReadRows(SDL_Renderer* renderer, int x, int y, int width, int height,
                         std::vector<std::uint8_t>& topFirst);
    // Writes the texture as a PNG file, creating its folder; false with an error naming the
    // file logged.
    static bool WritePng(const Texture2D& picture, const std::filesystem::path& file);
};

}  // namespace engine
