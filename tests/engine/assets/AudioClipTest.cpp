#include "engine/assets/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/support/OggVorbisWriter.h"
#include "tests/support/Results.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using test::Bytes;
using test::Wav;
using test::WavLayout;
using testing::OggBytes;
using testing::OggPage;
using testing::VorbisStream;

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
        const auto clip = testing::Loaded(AudioClip::FromWavFile(file));
        ASSERT_NE(clip, nullptr);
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
        const std::string error = testing::ErrorOf(AudioClip::FromWavFile(file));
        EXPECT_NE(error.find(test::Utf8(file)), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    const std::string error = testing::ErrorOf(AudioClip::FromWavFile(dir / "missing.wav"));
    EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;
}

VorbisStream Vorbis(std::uint32_t sampleRate, std::uint64_t samples, std::uint8_t channels = 1,
                    std::uint8_t blockBits = 8) {
    VorbisStream stream;
    stream.sampleRate = sampleRate;
    stream.samples = samples;
    stream.channels = channels;
    stream.blockBits = blockBits;
    return stream;
}

// Another logical stream's pages, multiplexed after the sound's: about 64 KiB each.
std::vector<OggPage> ForeignPages(std::size_t count) {
    std::vector<OggPage> pages(count);
    for (std::size_t i = 0; i < count; ++i) {
        pages[i].serial = 0x7E57;
        pages[i].sequence = static_cast<std::uint32_t>(i);
        pages[i].granule = i;
        pages[i].packets.assign(255, OggBytes(254, std::uint8_t{0x4F}));
    }
    return pages;
}

OggBytes Concat(OggBytes first, const OggBytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(AudioClipTest, OggLengthIsTheEndPagesGranulePositionOverTheSampleRate) {
    const VorbisStream mono = Vorbis(44100, 66150);
    const VorbisStream stereo = Vorbis(48000, 36000, 2, 11);
    std::vector<OggPage> longEnd = testing::VorbisPages(mono);
    longEnd.back().packets.emplace_back(60000, std::uint8_t{0x55});
    const OggBytes strayTail = {'O', 'g', 'g', 'S', 0, 4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const struct {
        const char* label;
        OggBytes bytes;
        float seconds;
    } cases[] = {
        {"44.1 kHz mono", testing::WriteVorbis(mono), 1.5f},
        {"48 kHz stereo, long blocks", testing::WriteVorbis(stereo), 0.75f},
        // The search goes back through three pages of another stream, across several steps;
        // the end page is long too, so that it runs past the step it starts in.
        {"another stream's pages after the end page",
         Concat(testing::WriteOggPages(longEnd), testing::WriteOggPages(ForeignPages(3))), 1.5f},
        // Bytes that start like a page but are not one are passed over.
        {"stray bytes after the end page", Concat(testing::WriteVorbis(mono), strayTail), 1.5f},
    };
    testing::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto file = dir / "물방울.ogg";
        testing::TempDir::WriteFile(file, c.bytes);
        const auto clip = testing::Loaded(AudioClip::FromOggFile(file));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->length(), c.seconds);
        EXPECT_EQ(clip->name(), "물방울");
        EXPECT_EQ(clip->file(), file);
    }
}

TEST(AudioClipTest, RejectsMalformedOggFilesWithAnErrorNamingTheFile) {
    const VorbisStream stream = Vorbis(22050, 11025);
    // The stream's pages after `change`.
    const auto pages = [&](const std::function<void(std::vector<OggPage>&)>& change) {
        std::vector<OggPage> p = testing::VorbisPages(stream);
        change(p);
        return testing::WriteOggPages(p);
    };
    const auto identification = [&](const std::function<void(OggBytes&)>& change) {
        return pages([&](std::vector<OggPage>& p) { change(p[0].packets[0]); });
    };
    const OggBytes good = testing::WriteVorbis(stream);
    const std::vector<OggPage> goodPages = testing::VorbisPages(stream);
    const auto firstPages = [&](std::size_t count) {
        return testing::WriteOggPages(
            {goodPages.begin(), goodPages.begin() + static_cast<std::ptrdiff_t>(count)});
    };
    const struct {
        const char* label;
        OggBytes bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "empty"},
        {"only the capture pattern", {'O', 'g', 'g', 'S'}, "page header is cut short"},
        {"a WAV file", test::WriteWav(test::Wav([](WavLayout& s) { s.frames = 10; })),
         "not an Ogg file"},
        {"Ogg version 1", pages([](auto& p) { p[0].version = 1; }), "Ogg version 1"},
        {"damaged first page", pages([](auto& p) { p[0].badCrc = true; }), "CRC does not match"},
        {"cut inside the first page", OggBytes(good.begin(), good.begin() + 40),
         "runs past the end of the file"},
        {"no beginning-of-stream flag", pages([](auto& p) { p[0].flags = 0; }),
         "does not begin a stream"},
        {"an Opus stream", identification([](OggBytes& b) {
             b = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 1, 0, 0, 0x80, 0xBB, 0, 0, 0, 0, 0};
         }),
         "not an Ogg Vorbis file"},
        {"short identification header", identification([](OggBytes& b) { b.resize(20); }),
         "20 bytes, too short"},
        {"identification header over two pages", pages([](auto& p) {
             p[0].packets[0].resize(255);
             p[0].lastPacketContinues = true;
         }),
         "does not end on the first page"},
        {"Vorbis version 1", identification([](OggBytes& b) { b[7] = 1; }), "version 1"},
        {"no channels", identification([](OggBytes& b) { b[11] = 0; }), "channel count is 0"},
        {"no sample rate", identification([](OggBytes& b) { b[12] = b[13] = 0; }),
         "sample rate is 0"},
        {"block size below 64", identification([](OggBytes& b) { b[28] = 0x85; }),
         "block sizes 2^5 and 2^8"},
        {"long block shorter than the short", identification([](OggBytes& b) { b[28] = 0x79; }),
         "block sizes 2^9 and 2^7"},
        {"only the first page", firstPages(1), "no end page"},
        {"cut after the headers", firstPages(2), "not marked as its end"},
        {"no end-of-stream flag", pages([](auto& p) { p.back().flags = 0; }),
         "not marked as its end"},
        {"damaged end page", pages([](auto& p) { p.back().badCrc = true; }),
         "not marked as its end"},
        {"the end page belongs to another stream", pages([](auto& p) { p.back().serial = 9; }),
         "not marked as its end"},
        {"granule position -1", pages([](auto& p) { p.back().granule = ~std::uint64_t{0}; }),
         "no granule position"},
        {"negative granule position",
         pages([](auto& p) { p.back().granule = std::uint64_t{0} - 5u; }), "-5 is negative"},
        {"absurd granule position",
         pages([](auto& p) { p.back().granule = std::uint64_t{1} << 40; }), "more samples than"},
    };
    testing::TempDir dir;
    const auto file = dir / "bad.ogg";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        testing::TempDir::WriteFile(file, c.bytes);
        const std::string error = testing::ErrorOf(AudioClip::FromOggFile(file));
        EXPECT_NE(error.find(test::Utf8(file)), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    const std::string error = testing::ErrorOf(AudioClip::FromOggFile(dir / "missing.ogg"));
    EXPECT_NE(error.find("missing.ogg"), std::string::npos) << error;
}

// A sound the backend would decode whole into memory is refused before it is read.
TEST(AudioClipTest, SoundFilesOverTheSizeLimitAreRefused) {
    const struct {
        const char* name;
        OggBytes start;
        Result<std::shared_ptr<AudioClip>> (*read)(const std::filesystem::path&);
    } cases[] = {
        {"big.wav", test::WriteWav(test::Wav([](WavLayout& s) { s.frames = 100; })),
         &AudioClip::FromWavFile},
        {"big.ogg", testing::WriteVorbis(Vorbis(44100, 100)), &AudioClip::FromOggFile},
    };
    testing::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / c.name;
        testing::TempDir::WriteFile(file, c.start);
        // Exactly at the limit, the sound and the zeros after it load.
        std::filesystem::resize_file(file, AudioClip::kMaxFileBytes);
        EXPECT_NE(testing::Loaded(c.read(file)), nullptr);

        std::filesystem::resize_file(file, AudioClip::kMaxFileBytes + 1);  // sparse: no disk use
        const std::string error = testing::ErrorOf(c.read(file));
        EXPECT_NE(error.find(test::Utf8(file)), std::string::npos) << error;
        EXPECT_NE(error.find("larger than the limit of 16 MiB"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
