#pragma once

// Helpers for the asset tests: PNG and WAV bytes built by hand, and a path's UTF-8 text as
// messages print it. Files go in a tests/support TempDir.

#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::test {

using Bytes = std::vector<std::uint8_t>;

inline std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline void PutU32BE(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return ~crc;
}

// One PNG chunk: length, type, data, CRC over type and data.
inline void PutChunk(Bytes& out, const char (&type)[5], const Bytes& data, bool validCrc = true) {
    PutU32BE(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutU32BE(out, Crc32(typed.data(), typed.size()) ^ (validCrc ? 0u : 1u));
}

// A PNG signature and an RGBA8 IHDR claiming the given size, then a token IDAT and IEND: a
// reader sees the size before any image data.
inline Bytes PngWithHeader(std::uint32_t width, std::uint32_t height, bool validCrc = true) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    PutU32BE(ihdr, width);
    PutU32BE(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter, no interlace
    PutChunk(out, "IHDR", ihdr, validCrc);
    PutChunk(out, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    PutChunk(out, "IEND", {});
    return out;
}

// Writes a PNG with libpng directly in any colour type, rows top first as stored in the file.
struct PngLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    int interlace = PNG_INTERLACE_NONE;
    std::vector<Bytes> rows;         // packed as the file stores them
    std::vector<png_color> palette;  // palette images
    Bytes paletteAlpha;              // tRNS of a palette image
    png_color_16 transparent{};      // tRNS of a gray or RGB image
    bool hasTransparent = false;
};

inline Bytes WritePng(const PngLayout& layout) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + n);
        },
        [](png_structp) {});
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
                 layout.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty()) {
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    }
    if (!layout.paletteAlpha.empty()) {
        png_set_tRNS(png, info, layout.paletteAlpha.data(),
                     static_cast<int>(layout.paletteAlpha.size()), nullptr);
    }
    if (layout.hasTransparent) {
        png_set_tRNS(png, info, nullptr, 0, &layout.transparent);
    }
    png_write_info(png, info);
    std::vector<Bytes> rows = layout.rows;
    std::vector<png_bytep> pointers;
    pointers.reserve(rows.size());
    for (Bytes& row : rows) {
        pointers.push_back(row.data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A PCM or float WAV file, built field by field.
struct WavLayout {
    std::uint16_t format = 1;  // 1 PCM, 3 IEEE float, 0xFFFE extensible
    std::uint16_t subFormat = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 44100;
    std::uint16_t bits = 16;
    std::uint32_t frames = 0;
    std::int32_t blockAlignOverride = -1;
    std::uint32_t fmtSize = 0;  // 0: the natural size (16, or 40 when extensible)
    bool includeFmt = true;
    bool includeData = true;
    std::int64_t dataSizeOverride = -1;  // declared size of the data chunk
    Bytes chunksBeforeData;              // whole chunks (header included) put before "data"
};

inline void PutU16LE(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void PutU32LE(Bytes& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

inline void PutTag(Bytes& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

// The layout after `change`, for tables of variants.
template <class Change>
WavLayout Wav(Change change) {
    WavLayout layout;
    change(layout);
    return layout;
}

inline Bytes WriteWav(const WavLayout& layout) {
    Bytes body;
    PutTag(body, "WAVE");
    const std::uint32_t blockAlign = layout.blockAlignOverride >= 0
                                         ? static_cast<std::uint32_t>(layout.blockAlignOverride)
                                         : layout.channels * (layout.bits / 8u);
    if (layout.includeFmt) {
        Bytes fmt;
        PutU16LE(fmt, layout.format);
        PutU16LE(fmt, layout.channels);
        PutU32LE(fmt, layout.sampleRate);
        PutU32LE(fmt, layout.sampleRate * blockAlign);
        PutU16LE(fmt, blockAlign);
        PutU16LE(fmt, layout.bits);
        if (layout.format == 0xFFFE) {
            PutU16LE(fmt, 22);           // extension size
            PutU16LE(fmt, layout.bits);  // valid bits
            PutU32LE(fmt, 0);            // channel mask
            PutU16LE(fmt, layout.subFormat);
            const std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                               0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
            fmt.insert(fmt.end(), guidTail, guidTail + 14);
        }
        if (layout.fmtSize != 0) {
            fmt.resize(layout.fmtSize);
        }
        PutTag(body, "fmt ");
        PutU32LE(body, static_cast<std::uint32_t>(fmt.size()));
        body.insert(body.end(), fmt.begin(), fmt.end());
    }
    body.insert(body.end(), layout.chunksBeforeData.begin(), layout.chunksBeforeData.end());
    if (layout.includeData) {
        const std::uint32_t bytes = layout.frames * blockAlign;
        PutTag(body, "data");
        PutU32LE(body, layout.dataSizeOverride >= 0
                           ? static_cast<std::uint32_t>(layout.dataSizeOverride)
                           : bytes);
        for (std::uint32_t i = 0; i < bytes; ++i) {
            body.push_back(static_cast<std::uint8_t>(i * 31u));
        }
        if ((bytes & 1u) != 0) {
            body.push_back(0);
        }
    }
    Bytes out;
    PutTag(out, "RIFF");
    PutU32LE(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace engine::test
