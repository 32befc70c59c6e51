#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/PngCodec.h"

namespace engine {

// WebP reading through libwebp, for pictures that ship lossy (the browser build's stage
// pictures and large interface art). Images come out as RGBA8 in the row order asked for, with
// the same size limits as PNG files.
class WebpCodec {
public:
    // Reads the file once: its RIFF container is checked whole (the sizes it gives match the
    // file) and its size read, without decoding any pixel. The error names the file.
    static Result<PngCodec::Size> ReadHeader(const std::filesystem::path& file);
    static Result<PngCodec::Image> DecodeFile(const std::filesystem::path& file,
                                              PngCodec::RowOrder order);
    // `label` names the data in error messages.
    static Result<PngCodec::Image> DecodeBytes(const std::uint8_t* data, std::size_t size,
                                               std::string_view label, PngCodec::RowOrder order);
    // Good when the bytes are a whole WebP file by its container, else an error saying what is
    // wrong.
    static Result<> CheckStructure(const std::uint8_t* data, std::size_t size);
};

// The image files textures are made from, by their extension: ".webp" through WebpCodec,
// anything else through PngCodec.
class ImageFile {
public:
    [[nodiscard]] static bool IsWebp(const std::filesystem::path& file);
    static Result<PngCodec::Size> ReadHeader(const std::filesystem::path& file);
    // `stop` is watched by PNG decodes only (a WebP decode is one call).
    static Result<PngCodec::Image> DecodeFile(const std::filesystem::path& file,
                                              PngCodec::RowOrder order,
                                              const std::atomic<bool>* stop = nullptr);
};

}  // namespace engine
