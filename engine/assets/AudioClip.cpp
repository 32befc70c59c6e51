#include "engine/assets/AudioClip.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/assets/OggVorbisInfo.h"
#include "engine/platform/Utf8Path.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::string ChunkName(const std::uint8_t* id) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const auto c = static_cast<char>(id[i]);
        name += (c >= ' ' && c <= '~') ? c : '?';
    }
    return name;
}

struct WavFormat {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Checks the fmt chunk: an error unless it describes a sample format we can play.
Result<> CheckFormat(const WavFormat& f) {
    if (f.format == kFormatPcm) {
        if (f.bits != 8 && f.bits != 16) {
            return Error("fmt chunk: " + std::to_string(f.bits) +
                         "-bit PCM is not supported (8 or 16 bits)");
        }
    } else if (f.format == kFormatFloat) {
        if (f.bits != 32) {
            return Error("fmt chunk: " + std::to_string(f.bits) +
                         "-bit float is not supported (32 bits)");
        }
    } else {
        return Error("fmt chunk: sample format " + std::to_string(f.format) +
                     " is not supported (PCM or IEEE float)");
    }
    if (f.channels == 0) {
        return Error("fmt chunk: the channel count is 0");
    }
    if (f.sampleRate == 0) {
        return Error("fmt chunk: the sample rate is 0");
    }
    const std::uint32_t frameBytes = static_cast<std::uint32_t>(f.channels) * (f.bits / 8u);
    if (f.blockAlign != frameBytes) {
        return Error("fmt chunk: block align " + std::to_string(f.blockAlign) + " does not match " +
                     std::to_string(f.channels) + " channels of " + std::to_string(f.bits) +
                     " bits");
    }
    return {};
}

// Opens a sound file and reads its size; an error unless it is within the limit.
Result<> OpenSound(const std::filesystem::path& file, std::ifstream& in, std::uintmax_t& fileSize) {
    std::error_code ec;
    fileSize = std::filesystem::file_size(file, ec);
    in.open(file, std::ios::binary);
    if (ec || !in) {
        return Error("cannot open the file");
    }
    if (fileSize == 0) {
        return Error("it is empty (0 bytes)");
    }
    if (fileSize > AudioClip::kMaxFileBytes) {
        return Error("it is " + std::to_string(fileSize) + " bytes, larger than the limit of " +
                     std::to_string(AudioClip::kMaxFileBytes / (std::uint64_t{1024} * 1024u)) +
                     " MiB for a sound");
    }
    return {};
}

// How a reader gives up: the reason after the quoted file name.
auto Refusal(const std::filesystem::path& file) {
    return [&file](const std::string& reason) -> Result<std::shared_ptr<AudioClip>> {
        return Error::In('"' + PathToUtf8(file) + '"', reason);
    };
}

}  // namespace

Result<std::shared_ptr<AudioClip>> AudioClip::FromWavFile(const std::filesystem::path& file) {
    const auto fail = Refusal(file);

    std::ifstream in;
    std::uintmax_t fileSize = 0;
    if (const Result<> opened = OpenSound(file, in, fileSize); !opened) {
        return fail(opened.error());
    }
    std::array<std::uint8_t, 12> header{};
    if (fileSize < header.size() ||
        !in.read(reinterpret_cast<char*>(header.data()), std::ssize(header))) {
        return fail("not a WAV file (too short for a RIFF header)");
    }
    if (std::memcmp(header.data(), "RIFF", 4) != 0 ||
        std::memcmp(header.data() + 8, "WAVE", 4) != 0) {
        return fail("not a WAV file (no RIFF/WAVE header)");
    }
    // Bytes after the RIFF chunk (some tools append tags) are not part of the sound.
    const std::uint64_t end =
        std::min<std::uint64_t>(fileSize, static_cast<std::uint64_t>(U32(header.data() + 4)) + 8u);

    WavFormat format;
    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t dataBytes = 0;
    std::uint64_t position = header.size();
    while (!(haveFormat && haveData) && position + 8u <= end) {
        std::array<std::uint8_t, 8> chunk{};
        in.seekg(static_cast<std::streamoff>(position));
        if (!in.read(reinterpret_cast<char*>(chunk.data()), std::ssize(chunk))) {
            return fail("cannot read the chunk at byte " + std::to_string(position));
        }
        const std::uint64_t size = U32(chunk.data() + 4);
        const std::uint64_t payload = position + 8u;
        if (size > end - payload) {
            return fail("the \"" + ChunkName(chunk.data()) + "\" chunk at byte " +
                        std::to_string(position) + " runs past the end of the file (" +
                        std::to_string(size) + " bytes declared, " + std::to_string(end - payload) +
                        " present)");
        }
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            if (size < 16) {
                return fail("fmt chunk: " + std::to_string(size) +
                            " bytes, too short (at least 16)");
            }
            std::array<std::uint8_t, 40> fmt{};
            const auto count = static_cast<std::streamsize>(std::min<std::uint64_t>(size, 40));
            if (!in.read(reinterpret_cast<char*>(fmt.data()), count)) {
                return fail("fmt chunk: cannot read it");
            }
            format.format = U16(fmt.data());
            format.channels = U16(fmt.data() + 2);
            format.sampleRate = U32(fmt.data() + 4);
            format.blockAlign = U16(fmt.data() + 12);
            format.bits = U16(fmt.data() + 14);
            // The extensible form names the real sample format in its sub-format GUID.
            if (format.format == kFormatExtensible && size >= 40 && U16(fmt.data() + 16) >= 22) {
                format.format = U16(fmt.data() + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            dataBytes = size;
            haveData = true;
        }
        position = payload + size + (size & 1u);  // chunks are padded to an even size
    }
    if (!haveFormat) {
        return fail("no fmt chunk");
    }
    if (const Result<> playable = CheckFormat(format); !playable) {
        return fail(playable.error());
    }
    if (!haveData) {
        return fail("no data chunk");
    }
    const std::uint64_t frames = dataBytes / format.blockAlign;
    const double seconds = static_cast<double>(frames) / static_cast<double>(format.sampleRate);
    return std::make_shared<AudioClip>(PathToUtf8(file.stem()), static_cast<float>(seconds), file);
}

Result<std::shared_ptr<AudioClip>> AudioClip::FromOggFile(const std::filesystem::path& file) {
    const auto fail = Refusal(file);
    std::ifstream in;
    std::uintmax_t fileSize = 0;
    if (const Result<> opened = OpenSound(file, in, fileSize); !opened) {
        return fail(opened.error());
    }
    const Result<OggVorbisInfo> info = OggVorbisInfo::Read(in, fileSize);
    if (!info) {
        return fail(info.error());
    }
    return std::make_shared<AudioClip>(PathToUtf8(file.stem()), static_cast<float>(info->seconds()),
                                       file);
}

}  // namespace engine
