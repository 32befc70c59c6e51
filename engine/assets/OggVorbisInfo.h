#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

#include "engine/base/Result.h"

namespace engine {

// What an Ogg Vorbis file says about its sound, read from two pages without decoding any
// audio: the identification header on the first page, and the granule position (the sample
// count) of the last page of that stream.
class OggVorbisInfo {
public:
    // An Ogg page's largest size: its header, 255 lacing values and 255 segments of 255 bytes.
    static constexpr std::uint64_t kMaxPageBytes = 27u + 255u + std::uint64_t{255} * 255u;

    // Reads the `fileBytes` bytes of `in`; an error (what is wrong, for the caller to put after
    // the file's name) when they are not a whole Ogg Vorbis stream.
    static Result<OggVorbisInfo> Read(std::istream& in, std::uint64_t fileBytes);

    [[nodiscard]] std::uint32_t channels() const { return channels_; }
    [[nodiscard]] std::uint32_t sampleRate() const { return sampleRate_; }
    [[nodiscard]] std::uint64_t samples() const { return samples_; }  // per channel
    [[nodiscard]] double seconds() const {
        return static_cast<double>(samples_) / static_cast<double>(sampleRate_);
    }

private:
    OggVorbisInfo(std::uint32_t channels, std::uint32_t sampleRate, std::uint64_t samples)
        : channels_(channels), sampleRate_(sampleRate), samples_(samples) {}

    std::uint32_t channels_;
    std::uint32_t sampleRate_;
    std::uint64_t samples_;
};

}  // namespace engine
