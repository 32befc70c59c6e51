#include "engine/assets/AudioClip.h"

#include <gtest/gtest.h>

#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using test::Bytes;
using test::Wav;
using test::WavLayout;

// An odd-sized chunk that readers must skip, padding byte included.
Bytes ListChunk() {
    Bytes chunk;
    test::PutTag(chunk, "LIST");
    test::PutU32LE(chunk, 5);
    chunk.insert(chunk.end(), {'I', 'N', 'F', 'O', '!', 0});
    return chunk;
}

TEST(AudioClipTest, LengthIsFramesOverSampleRate) {
    const struct {
        const char* label;
        WavLayout layout;
        float seconds;
    } cases[] = {
        {"16-bit stereo 44.1 kHz, 0.75 s", Wav([](WavLayout& s) {
             s.channels = 2;
             s.frames = 33075;
         }),
         0.75f},
        {"8-bit mono 8 kHz", Wav([](WavLayout& s) {
             s.sampleRate = 8000;
             s.bits = 8;
             s.frames = 6001;
         }),
         0.750125f},
        {"float 5.1 48 kHz after an odd LIST chunk", Wav([](WavLayout& s) {
             s.format = 3;
             s.channels = 6;
             s.sampleRate = 48000;
             s.bits = 32;
             s.frames = 36000;
             s.chunksBeforeData = ListChunk();
         }),
         0.75f},
        {"extensible float", Wav([](WavLayout& s) {
             s.format = 0xFFFE;
             s.subFormat = 3;
             s.sampleRate = 22050;
             s.bits = 32;
             s.frames = 11025;
         }),
         0.5f},
    };
    testing::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto file = dir / "종소리.wav";
        testing::TempDir::WriteFile(file, test::WriteWav(c.layout));
        std::string error;
        const auto clip = AudioClip::FromWavFile(file, &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->length(), c.seconds);
        EXPECT_EQ(clip->name(), "종소리");
        EXPECT_EQ(clip->file(), file);
    }
}

TEST(AudioClipTest, RejectsMalformedFilesWithAnErrorNamingTheFile) {
    const Bytes good = test::WriteWav(Wav([](WavLayout& s) { s.frames = 100; }));
    Bytes notRiff = {'R', 'I', 'F', 'X'};
    notRiff.insert(notRiff.end(), good.begin() + 4, good.end());
    const Bytes cut(good.begin(), good.end() - 50);
    const struct {
        const char* label;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "empty"},
        {"too short", {'R', 'I', 'F', 'F'}, "too short"},
        {"not RIFF", notRiff, "no RIFF/WAVE"},
        {"no fmt chunk", test::WriteWav(Wav([](WavLayout& s) { s.includeFmt = false; })),
         "no fmt chunk"},
        {"no data chunk", test::WriteWav(Wav([](WavLayout& s) { s.includeData = false; })),
         "no data chunk"},
        {"truncated data", cut, "runs past the end"},
        {"data size larger than the file",
         test::WriteWav(Wav([](WavLayout& s) { s.dataSizeOverride = 1000; })), "runs past the end"},
        {"short fmt chunk", test::WriteWav(Wav([](WavLayout& s) { s.fmtSize = 10; })), "too short"},
        {"24-bit PCM", test::WriteWav(Wav([](WavLayout& s) { s.bits = 24; })), "24-bit PCM"},
        {"16-bit float", test::WriteWav(Wav([](WavLayout& s) { s.format = 3; })), "16-bit float"},
        {"ADPCM", test::WriteWav(Wav([](WavLayout& s) { s.format = 2; })), "sample format 2"},
        {"no channels", test::WriteWav(Wav([](WavLayout& s) { s.channels = 0; })),
         "channel count is 0"},
        {"no sample rate", test::WriteWav(Wav([](WavLayout& s) { s.sampleRate = 0; })),
         "sample rate is 0"},
        {"wrong block align", test::WriteWav(Wav([](WavLayout& s) { s.blockAlignOverride = 3; })),
         "block align 3"},
    };
    testing::TempDir dir;
    const auto file = dir / "bad.wav";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        testing::TempDir::WriteFile(file, c.bytes);
        std::string error;
        EXPECT_EQ(AudioClip::FromWavFile(file, &error), nullptr);
        EXPECT_NE(error.find(test::Utf8(file)), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(AudioClip::FromWavFile(dir / "missing.wav", &error), nullptr);
    EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
