/*
 * Builds a whole WAV file in one buffer: a 44-byte header, then each sample as a little-endian
 * 16-bit value. The Put helpers write in place and never grow the buffer, so Encode sizes it
 * before the first field goes in.
 */
#include "tools/content/WavWriter.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Little-endian fields written at fixed offsets of a pre-sized buffer.
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) {
        out[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xffu);
    }
}

void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v & 0xffu);
    out[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xffu);
}

// The parameter type accepts only four-character literals, hence the space in "fmt "; the
// terminating zero is not written.
void PutTag(std::vector<std::uint8_t>& out, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i) {
        out[at + i] = static_cast<std::uint8_t>(tag[i]);
    }
}

}  // namespace

std::vector<std::uint8_t> WavWriter::Encode(std::span<const float> samples, int sampleRate) {
    constexpr std::size_t kHeader = 44;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::vector<std::uint8_t> out(kHeader + dataBytes);
    PutTag(out, 0, "RIFF");
    // The RIFF size leaves out the 8 bytes of the tag and of this field: 100 samples give 36 + 200
    // = 236.
    PutU32(out, 4, 36 + dataBytes);
    PutTag(out, 8, "WAVE");
    PutTag(out, 12, "fmt ");
    PutU32(out, 16, 16);        // size of the format block
    PutU16(out, 20, 1);         // PCM
    PutU16(out, 22, 1);         // mono
    PutU32(out, 24, rate);      // frames per second
    PutU32(out, 28, rate * 2);  // bytes per second
    PutU16(out, 32, 2);         // bytes per frame
    PutU16(out, 34, 16);        // bits per sample
    PutTag(out, 36, "data");
    PutU32(out, 40, dataBytes);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Clamping first keeps the product within 16 bits. Full scale is symmetric: -1 becomes
        // -32767, and 0.5 rounds to 16384.
        const auto v =
            static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
        PutU16(out, kHeader + 2 * i, static_cast<std::uint16_t>(v));
    }
    return out;
}

}  // namespace content
