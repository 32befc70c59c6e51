#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

// An RGBA8 pixel grid. Pixel (0, 0) is the bottom-left pixel; a read gives each channel as
// value / 255 exactly. A texture made from a PNG file knows its size from the file's header and
// decodes its pixels on first use.
class Texture2D {
public:
    Texture2D(std::int32_t width, std::int32_t height);  // all pixels (0, 0, 0, 0)
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Reads the header only; nullptr with `error` set (naming the file) when the file is not a
    // PNG within the size limits.
    static std::shared_ptr<Texture2D> FromPngFile(const std::filesystem::path& file,
                                                  std::string* error);
    // Decodes at once.
    static std::shared_ptr<Texture2D> FromPngBytes(const std::vector<std::uint8_t>& bytes,
                                                   std::string* error);
    // Takes RGBA8 rows, bottom row first. `rgba` must hold width * height * 4 bytes (else an
    // assert, or nullptr without asserts).
    static std::shared_ptr<Texture2D> FromPixels(std::int32_t width, std::int32_t height,
                                                 std::vector<std::uint8_t> rgba);

    [[nodiscard]] std::int32_t width() const { return width_; }
    [[nodiscard]] std::int32_t height() const { return height_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Out-of-range coordinates are clamped onto the edge.
    [[nodiscard]] Color GetPixel(std::int32_t x, std::int32_t y) const;
    void SetPixel(std::int32_t x, std::int32_t y, Color color);
    // Makes SetPixel changes visible to the renderer.
    void Apply();
    // Increases with every Apply (renderers cache uploads by it).
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

    // RGBA8 rows, bottom row first; decodes on first use. A file that fails to decode then
    // logs an error naming it and leaves the texture transparent black.
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const;
    [[nodiscard]] bool isDecoded() const { return decoded_; }
    // Frees the decoded pixels of a texture made from a PNG file and never changed since; the
    // next read decodes the file again. Textures made in memory or changed with SetPixel keep
    // theirs, as there is nothing to decode them from.
    void ReleasePixels();
    // The PNG file a lazy texture decodes from (empty for textures made in memory).
    [[nodiscard]] const std::filesystem::path& source() const { return source_; }

    [[nodiscard]] std::vector<std::uint8_t> EncodeToPNG() const;

private:
    Texture2D() = default;
    void EnsureDecoded() const;

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::string name_;
    std::filesystem::path source_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable bool decoded_ = false;
    bool changed_ = false;
    std::uint64_t revision_ = 1;
};

}  // namespace engine
