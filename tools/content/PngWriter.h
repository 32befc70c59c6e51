#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "tools/content/Colour.h"

namespace content {

// Encodes RGBA8 pixels (rows top to bottom) as an 8-bit RGBA PNG at zlib level 6 with the
// Paeth filter, with no time stamp or text chunks, so the same pixels always give the same
// bytes.
class PngWriter {
public:
    // Throws std::runtime_error when the pixel count does not match or libpng fails.
    [[nodiscard]] static std::vector<std::uint8_t> Encode(int width, int height,
                                                          std::span<const Rgba8> pixels);
};

// Writes bytes to a file, creating its folder; throws std::runtime_error naming the path.
void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace content
