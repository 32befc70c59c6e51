#pragma once

// PNG files damaged the ways storage and transfers damage them, for the tests of what the game
// does with a picture or mask that cannot be decoded whole.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::testing {

enum class PngDamage {
    TruncatedPastHeader,  // the file ends a little after its IHDR chunk
    BadImageDataCrc,      // one bit of the first IDAT's CRC is wrong
    CorruptDeflate,       // the image data is not valid deflate, its CRCs made to match
    EmptyImageData,       // one IDAT chunk of no bytes instead of the image data
};

inline const char* DamageName(PngDamage damage) {
    switch (damage) {
        case PngDamage::TruncatedPastHeader:
            return "truncated past the header";
        case PngDamage::BadImageDataCrc:
            return "a bad IDAT CRC";
        case PngDamage::CorruptDeflate:
            return "corrupt deflate data";
        case PngDamage::EmptyImageData:
            return "an empty IDAT";
    }
    return "?";
}

// A good PNG file with `damage` done to it.
template <class Bytes>
Bytes DamagePng(const Bytes& png, PngDamage damage) {
    struct Chunk {
        std::string type;
        Bytes data;
    };
    const auto u32 = [&](std::size_t at) {
        return (std::uint32_t{static_cast<std::uint8_t>(png[at])} << 24) |
               (std::uint32_t{static_cast<std::uint8_t>(png[at + 1])} << 16) |
               (std::uint32_t{static_cast<std::uint8_t>(png[at + 2])} << 8) |
               std::uint32_t{static_cast<std::uint8_t>(png[at + 3])};
    };
    std::vector<Chunk> chunks;
    std::size_t firstImageCrc = 0;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = u32(at);
        Chunk chunk{std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                png.begin() + static_cast<std::ptrdiff_t>(at + 8)),
                    Bytes(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                          png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length))};
        if (chunk.type == "IDAT" && firstImageCrc == 0) {
            firstImageCrc = at + 8 + length;
        }
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    if (chunks.empty() || firstImageCrc == 0) {
        throw std::invalid_argument("DamagePng needs a PNG file with image data");
    }
    const auto put32 = [](Bytes& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<typename Bytes::value_type>((v >> shift) & 0xFFu));
        }
    };
    const auto rebuild = [&](const std::vector<Chunk>& parts) {
        Bytes out(png.begin(), png.begin() + 8);
        for (const Chunk& c : parts) {
            put32(out, static_cast<std::uint32_t>(c.data.size()));
            Bytes typed(c.type.begin(), c.type.end());
            typed.insert(typed.end(), c.data.begin(), c.data.end());
            out.insert(out.end(), typed.begin(), typed.end());
            put32(out,
                  static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(typed.data()),
                                                   static_cast<uInt>(typed.size()))));
        }
        return out;
    };
    switch (damage) {
        case PngDamage::TruncatedPastHeader:
            return Bytes(png.begin(), png.begin() + 8 + 25 + 40);
        case PngDamage::BadImageDataCrc: {
            Bytes out = png;
            out[firstImageCrc] = static_cast<typename Bytes::value_type>(out[firstImageCrc] ^ 1);
            return out;
        }
        case PngDamage::CorruptDeflate:
            for (Chunk& c : chunks) {
                if (c.type == "IDAT" && c.data.size() > 2) {
                    // The first block's type bits after the two-byte zlib header become the
                    // reserved type 3, which no inflater accepts.
                    c.data[2] = static_cast<typename Bytes::value_type>(c.data[2] | 0x06);
                    break;
                }
            }
            return rebuild(chunks);
        case PngDamage::EmptyImageData: {
            std::vector<Chunk> parts;
            bool placed = false;
            for (const Chunk& c : chunks) {
                if (c.type != "IDAT") {
                    parts.push_back(c);
                } else if (!placed) {
                    parts.push_back(Chunk{"IDAT", Bytes()});
                    placed = true;
                }
            }
            return rebuild(parts);
        }
    }
    return png;
}

}  // namespace engine::testing
