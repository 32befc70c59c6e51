#include "tests/game/support/TestAudio.h"

#include <cstdint>
#include <string>

namespace game::testing {
namespace {

void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFFu);
    out += static_cast<char>((v >> 8) & 0xFFu);
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFFu);
    Put16(out, v >> 16);
}

}  // namespace

void WriteSilentWav(const TestContent& content, const std::filesystem::path& relative,
                    double seconds) {
    constexpr std::uint32_t kRate = 8000;
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::string wav = "RIFF";
    Put32(wav, 36 + samples + (samples & 1u));
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);      // PCM
    Put16(wav, 1);      // mono
    Put32(wav, kRate);  // sample rate
    Put32(wav, kRate);  // bytes per second
    Put16(wav, 1);      // block align
    Put16(wav, 8);      // bits
    wav += "data";
    Put32(wav, samples);
    wav.append(samples, static_cast<char>(0x80));
    if ((samples & 1u) != 0) {
        wav += '\0';
    }
    content.WriteText(relative, wav);
}

}  // namespace game::testing
