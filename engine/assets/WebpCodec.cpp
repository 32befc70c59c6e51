#include "engine/assets/WebpCodec.h"

#include <webp/decode.h>

#include <utility>
#include <vector>

#include "engine/platform/Quoted.h"
#include "engine/platform/ReadWholeFile.h"

namespace engine {
namespace {

std::uint32_t LittleU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

Result<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file) {
    const Result<std::string> text = ReadWholeFile(file);
    if (!text) {
        return Error::In(Quoted(file), text.error());
    }
    if (text->size() > PngCodec::kMaxFileBytes) {
        return Error::In(Quoted(file), "the file is larger than any picture the game takes");
    }
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

}  // namespace

Result<> WebpCodec::CheckStructure(const std::uint8_t* data, std::size_t size) {
    if (size < 12 || std::string_view(reinterpret_cast<const char*>(data), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(data + 8), 4) != "WEBP") {
        return Error("not a WebP file (no RIFF WEBP signature)");
    }
    const std::uint64_t riff = LittleU32(data + 4);
    if (riff + 8 != size) {
        return Error("the file is " + std::to_string(size) + " bytes where its header gives " +
                     std::to_string(riff + 8) + " (cut short or joined to something)");
    }
    // Chunk by chunk: each length inside the file, padded to an even size.
    for (std::size_t at = 12; at < size;) {
        if (at + 8 > size) {
            return Error("a chunk header is cut off at byte " + std::to_string(at));
        }
        const std::uint64_t length = LittleU32(data + at + 4);
        const std::uint64_t next = at + 8 + length + (length & 1u);
        if (next > size) {
            return Error("the chunk at byte " + std::to_string(at) +
                         " runs past the end of the file");
        }
        at = static_cast<std::size_t>(next);
    }
    return {};
}

Result<PngCodec::Size> WebpCodec::ReadHeader(const std::filesystem::path& file) {
    const Result<std::vector<std::uint8_t>> bytes = ReadFile(file);
    if (!bytes) {
        return bytes.failure();
    }
    const auto fail = [&](const std::string& why) -> Result<PngCodec::Size> {
        return Error::In(Quoted(file), why);
    };
    if (const Result<> whole = CheckStructure(bytes->data(), bytes->size()); !whole) {
        return fail(whole.error());
    }
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes->data(), bytes->size(), &features) != VP8_STATUS_OK) {
        return fail("the WebP header cannot be read");
    }
    if (const Result<> size = PngCodec::CheckSize(static_cast<std::uint64_t>(features.width),
                                                  static_cast<std::uint64_t>(features.height));
        !size) {
        return fail(size.error());
    }
    return PngCodec::Size{features.width, features.height};
}

Result<PngCodec::Image> WebpCodec::DecodeBytes(const std::uint8_t* data, std::size_t size,
                                               std::string_view label, PngCodec::RowOrder order) {
    const auto fail = [&](const std::string& why) -> Result<PngCodec::Image> {
        return Error::In(label, why);
    };
    if (const Result<> whole = CheckStructure(data, size); !whole) {
        return fail(whole.error());
    }
    WebPDecoderConfig config;
    if (WebPInitDecoderConfig(&config) == 0) {
        return fail("the WebP decoder cannot start");
    }
    if (WebPGetFeatures(data, size, &config.input) != VP8_STATUS_OK) {
        return fail("the WebP header cannot be read");
    }
    const int width = config.input.width;
    const int height = config.input.height;
    if (const Result<> checked = PngCodec::CheckSize(static_cast<std::uint64_t>(width),
                                                     static_cast<std::uint64_t>(height));
        !checked) {
        return fail(checked.error());
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height) * 4u);
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = rgba.data();
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = rgba.size();
    config.options.flip = order == PngCodec::RowOrder::BottomFirst ? 1 : 0;
    const VP8StatusCode status = WebPDecode(data, size, &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        return fail("the WebP data cannot be decoded (libwebp status " +
                    std::to_string(static_cast<int>(status)) + ")");
    }
    return PngCodec::Image{width, height, std::move(rgba)};
}

Result<PngCodec::Image> WebpCodec::DecodeFile(const std::filesystem::path& file,
                                              PngCodec::RowOrder order) {
    const Result<std::vector<std::uint8_t>> bytes = ReadFile(file);
    if (!bytes) {
        return bytes.failure();
    }
    return DecodeBytes(bytes->data(), bytes->size(), Quoted(file), order);
}

bool ImageFile::IsWebp(const std::filesystem::path& file) {
    return file.extension() == ".webp";
}

Result<PngCodec::Size> ImageFile::ReadHeader(const std::filesystem::path& file) {
    return IsWebp(file) ? WebpCodec::ReadHeader(file) : PngCodec::ReadHeader(file);
}

Result<PngCodec::Image> ImageFile::DecodeFile(const std::filesystem::path& file,
                                              PngCodec::RowOrder order,
                                              const std::atomic<bool>* stop) {
    return IsWebp(file) ? WebpCodec::DecodeFile(file, order)
                        : PngCodec::DecodeFile(file, order, stop);
}

}  // namespace engine
