#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/PngCodec.h"
#include "tests/support/Results.h"
#include "tests/support/TempDir.h"
#include "tools/content/PngWriter.h"
#include "tools/content/WavWriter.h"

namespace content {
namespace {

using engine::testing::TempDir;

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// The engine's own decoder reads back every channel exactly, alpha included, rows top first.
TEST(PngWriterTest, EngineDecoderReadsBackTheSamePixels) {
    constexpr int kW = 7;
    constexpr int kH = 5;
    std::vector<Rgba8> pixels;
    for (int i = 0; i < kW * kH; ++i) {
        const auto v = static_cast<std::uint8_t>(i * 7);
        pixels.push_back({v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(i),
                          static_cast<std::uint8_t>(i % 3 == 0 ? 0 : 255 - i)});
    }
    const std::vector<std::uint8_t> png = PngWriter::Encode(kW, kH, pixels);
    const auto imageDecoded = engine::PngCodec::DecodeBytes(png.data(), png.size(), "test",
                                                            engine::PngCodec::RowOrder::TopFirst);
    ASSERT_TRUE(imageDecoded) << imageDecoded.error();
    const engine::PngCodec::Image& image = *imageDecoded;
    ASSERT_EQ(image.width, kW);
    ASSERT_EQ(image.height, kH);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        EXPECT_EQ(image.rgba[4 * i], pixels[i].r) << i;
        EXPECT_EQ(image.rgba[4 * i + 1], pixels[i].g) << i;
        EXPECT_EQ(image.rgba[4 * i + 2], pixels[i].b) << i;
        EXPECT_EQ(image.rgba[4 * i + 3], pixels[i].a) << i;
    }
    EXPECT_EQ(PngWriter::Encode(kW, kH, pixels), png);  // no time stamp or other varying chunk
}

TEST(PngWriterTest, PixelCountThatDoesNotMatchTheSizeIsRefused) {
    const std::vector<Rgba8> pixels(11);
    try {
        (void)PngWriter::Encode(4, 3, pixels);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("11 pixels do not make a 4 x 3 image"),
                  std::string::npos)
            << e.what();
    }
}

TEST(WavWriterTest, HeaderDescribesSixteenBitMonoAndSamplesAreClipped) {
    const std::vector<float> samples{0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 0.5f};
    const std::vector<std::uint8_t> wav = WavWriter::Encode(samples, 22050);
    ASSERT_EQ(wav.size(), 44u + 12u);
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    EXPECT_EQ(U32(wav, 4), 36u + 12u);
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    EXPECT_EQ(Tag(wav, 12), "fmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1u);  // PCM
    EXPECT_EQ(U16(wav, 22), 1u);  // mono
    EXPECT_EQ(U32(wav, 24), 22050u);
    EXPECT_EQ(U32(wav, 28), 44100u);
    EXPECT_EQ(U16(wav, 32), 2u);
    EXPECT_EQ(U16(wav, 34), 16u);
    EXPECT_EQ(Tag(wav, 36), "data");
    EXPECT_EQ(U32(wav, 40), 12u);
    const std::int16_t expected[] = {0, 32767, -32767, 32767, -32767, 16384};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(static_cast<std::int16_t>(U16(wav, 44 + 2 * i)), expected[i]) << i;
    }
}

TEST(WavWriterTest, EngineReadsTheLength) {
    const TempDir dir("wav");
    const std::vector<float> samples(33075, 0.25f);  // 1.5 s
    const std::vector<std::uint8_t> wav = WavWriter::Encode(samples, 22050);
    WriteFileBytes(dir.path() / "half.wav", wav);
    const auto clip =
        engine::testing::Loaded(engine::AudioClip::FromWavFile(dir.path() / "half.wav"));
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
}

TEST(WriteFileBytesTest, CreatesFoldersAndNamesThePathWhenItCannot) {
    const TempDir dir("write");
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    WriteFileBytes(dir.path() / "a" / "b" / "c.bin", bytes);
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "a" / "b" / "c.bin"), 3u);

    std::ofstream(dir.path() / "plain").put('x');
    const auto blocked = dir.path() / "plain" / "inside.bin";
    try {
        WriteFileBytes(blocked, bytes);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((dir.path() / "plain").string()), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace content
