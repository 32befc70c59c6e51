#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace content {

// Encodes mono samples (nominally -1..1, clipped beyond) as a 16-bit PCM RIFF/WAVE file.
class WavWriter {
public:
    [[nodiscard]] static std::vector<std::uint8_t> Encode(std::span<const float> samples,
                                                          int sampleRate);
};

}  // namespace content
