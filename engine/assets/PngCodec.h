#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "engine/platform/ReadWholeFile.h"

namespace engine {

// PNG reading and writing through libpng. Every image comes out as RGBA8 (palette, gray,
// transparency chunks and 16-bit channels are converted), and sizes are checked against the
// limits below from the header, before any pixel memory is allocated.
class PngCodec {
public:
    static constexpr std::int32_t kMaxSide = 8192;
    // A decoded picture holds at most 4096 x 4096 pixels (64 MiB of RGBA8), four times the
    // area of a 1080 x 1920 stage: a stage's picture and mask of that size still decode and
    // show well within the second that a launch may take.
    static constexpr std::uint64_t kMaxPixels = 4096ull * 4096ull;
    static constexpr std::uint64_t kMaxBytes = kMaxPixels * 4u;  // RGBA8 pixel memory
    // A PNG file is read whole to check it: never more than the size cap of every content file.
    static constexpr std::uint64_t kMaxFileBytes = kMaxWholeFileBytes;

    enum class RowOrder { TopFirst, BottomFirst };

    struct Image {
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, in the requested row order
    };

    struct Size {
        std::int32_t width = 0;
        std::int32_t height = 0;
    };

    // Reads the file once: its chunk structure is checked whole (CheckStructure) and its header
    // read, without decoding any pixel. The error names the file.
    static Result<Size> ReadHeader(const std::filesystem::path& file);
    // `stop`, when given, is watched between rows: once it is set the decode gives up.
    static Result<Image> DecodeFile(const std::filesystem::path& file, RowOrder order,
                                    const std::atomic<bool>* stop = nullptr);
    // `label` names the data in error messages (a file name or "PNG data").
    static Result<Image> DecodeBytes(const std::uint8_t* data, std::size_t size,
                                     std::string_view label, RowOrder order);

    // Encodes `rgba` (width * height * 4 bytes in `order`) as an 8-bit RGBA PNG.
    static Result<std::vector<std::uint8_t>> Encode(std::int32_t width, std::int32_t height,
                                                    const std::uint8_t* rgba, RowOrder order);

    // An error saying why when the size is not within the limits.
    static Result<> CheckSize(std::uint64_t width, std::uint64_t height);
    // Good when the bytes are a whole PNG file, else an error saying what is wrong: the
    // signature, then chunk by
    // chunk the length (inside the file), the type (four letters) and the CRC, IHDR first, some
    // image data, IEND at the end. Cheap next to a decode: no inflating, no pixel memory. What
    // it passes can still fail to decode (deflate data altered before its CRC was computed).
    static Result<> CheckStructure(const std::uint8_t* data, std::size_t size);
};

}  // namespace engine
