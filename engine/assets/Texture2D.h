#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/PngCodec.h"
#include "engine/core/MathTypes.h"

namespace engine {

// An RGBA8 pixel grid. Pixel (0, 0) is the bottom-left pixel; a read gives each channel as
// value / 255 exactly. A texture made from a PNG file knows its size from the file's header and
// decodes its pixels on first use, or ahead on the worker thread of the TexturePreparer. Main
// thread only: a decode on the worker writes into its own buffer, which the texture takes in.
class Texture2D {
public:
    Texture2D(std::int32_t width, std::int32_t height);  // all pixels (0, 0, 0, 0)
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Reads the file once to check its structure (chunk lengths and CRCs) and its header, and
    // decodes nothing; an error naming the file when the file is not a whole
    // PNG within the size limits. A ".webp" file is read the same way as WebP. A file listed in
    // DeferredFiles that is not here yet makes a texture of the listed size that is pending until
    // the file has come and passed the check.
    static Result<std::shared_ptr<Texture2D>> FromPngFile(const std::filesystem::path& file);
    // Decodes at once.
    static Result<std::shared_ptr<Texture2D>> FromPngBytes(const std::vector<std::uint8_t>& bytes);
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

    // RGBA8 rows, bottom row first; decodes on first use (waiting for a decode running on the
    // worker). A file that fails to decode then logs an error naming it and leaves the texture
    // transparent black, with decodeFailed() set.
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const;
    [[nodiscard]] bool isDecoded() const { return decoded_; }
    // A decode started by the TexturePreparer has not finished: the pixels are not here yet.
    // Asking takes a finished decode in. When the preparer waits for its decodes (headless runs)
    // this waits too and is never true, so what a run does never depends on the worker's speed.
    [[nodiscard]] bool pending() const;
    // The file could not be decoded whole; the reason names it. Such a texture is not judged or
    // drawn by anyone who asks, and stays so (it is not decoded again).
    [[nodiscard]] bool decodeFailed() const { return failed_; }
    [[nodiscard]] const std::string& decodeError() const { return decodeError_; }
    // Failed because the platform could not bring its file (a download), not because the file
    // is damaged: asking again may help (AskAgainForFile).
    [[nodiscard]] bool fileNotBrought() const { return failed_ && notBrought_; }
    // Frees the decoded pixels of a texture made from a PNG file and never changed since; the
    // next read decodes the file again. A decode on the worker is dropped. Textures made in
    // memory or changed with SetPixel keep theirs, as there is nothing to decode them from.
    void ReleasePixels();
    // A texture whose file the platform could not bring (DeferredFiles: a download that
    // failed) is no longer failed and asks for the file again, as the network may be back; any
    // other texture is left as it is.
    void AskAgainForFile();
    // The PNG file a lazy texture decodes from (empty for textures made in memory).
    [[nodiscard]] const std::filesystem::path& source() const { return source_; }

    [[nodiscard]] std::vector<std::uint8_t> EncodeToPNG() const;

    // The decode the TexturePreparer runs for a texture: filled on the worker, taken in on the
    // main thread.
    struct Decoding;

private:
    friend class TexturePreparer;
    Texture2D() = default;
    void EnsureDecoded() const;
    // A file the platform brings later (DeferredFiles) that is not here yet: asks for it, and
    // once it has come, checks it as a file on disk is checked at launch (failing the texture,
    // naming the file, when it is damaged or not the listed size).
    bool AwaitingFile() const;
    // Takes in the worker's decode once it is done (waiting for it when asked); false while it
    // runs.
    bool TakeDecoding(bool wait) const;
    // The result of a decode of the file.
    void TakeIn(bool ok, std::string error, PngCodec::Image image) const;
    void Fail(std::string reason) const;

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::string name_;
    std::filesystem::path source_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable bool decoded_ = false;
    mutable bool failed_ = false;
    mutable std::string decodeError_;
    mutable std::shared_ptr<Decoding> decoding_;
    mutable bool awaitingFile_ = false;
    mutable bool notBrought_ = false;
    bool changed_ = false;
    std::uint64_t revision_ = 1;
};

}  // namespace engine
