#include "engine/assets/Texture2D.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "engine/assets/PngCodec.h"
#include "engine/base/Log.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/support/DamagedPng.h"
#include "tests/support/Results.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using test::Bytes;

std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Each channel runs through all 256 values along x, in a different order per channel.
std::shared_ptr<Texture2D> EveryByteTexture() {
    Bytes rgba;
    for (int x = 0; x < 256; ++x) {
        rgba.push_back(static_cast<std::uint8_t>(x));
        rgba.push_back(static_cast<std::uint8_t>(255 - x));
        rgba.push_back(static_cast<std::uint8_t>(x * 7));  // 7 is odd: a permutation of 0..255
        rgba.push_back(static_cast<std::uint8_t>(x + 128));
    }
    return Texture2D::FromPixels(256, 1, rgba);
}

TEST(Texture2DTest, ReadsEveryChannelValueAsExactlyValueOver255) {
    testing::TempDir dir;
    const auto file = dir / "every byte.png";
    testing::TempDir::WriteFile(file, EveryByteTexture()->EncodeToPNG());

    const auto texture = testing::Loaded(Texture2D::FromPngFile(file));
    ASSERT_NE(texture, nullptr);
    for (int x = 0; x < 256; ++x) {
        const Color c = texture->GetPixel(x, 0);
        const float want[4] = {static_cast<float>(x) / 255.0f, static_cast<float>(255 - x) / 255.0f,
                               static_cast<float>((x * 7) & 255) / 255.0f,
                               static_cast<float>((x + 128) & 255) / 255.0f};
        const float got[4] = {c.r, c.g, c.b, c.a};
        for (int ch = 0; ch < 4; ++ch) {
            EXPECT_EQ(Bits(got[ch]), Bits(want[ch])) << "x " << x << " channel " << ch;
        }
    }
}

TEST(Texture2DTest, EncodeThenDecodeGivesTheSamePixels) {
    std::mt19937 random(7);
    Bytes rgba(std::size_t{37} * 23u * 4u);
    for (auto& b : rgba) {
        b = static_cast<std::uint8_t>(random());
    }
    const auto original = Texture2D::FromPixels(37, 23, rgba);
    const auto decoded = testing::Loaded(Texture2D::FromPngBytes(original->EncodeToPNG()));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 37);
    EXPECT_EQ(decoded->height(), 23);
    EXPECT_EQ(decoded->pixels(), rgba);
}

TEST(Texture2DTest, PixelZeroIsTheBottomLeftOfTheImage) {
    // Written by libpng directly, top row first as PNG stores it: red on top, blue below.
    test::PngLayout layout;
    layout.width = 2;
    layout.height = 2;
    layout.rows = {{255, 0, 0, 255, 255, 0, 0, 255}, {0, 0, 255, 255, 0, 0, 255, 255}};
    const auto texture = testing::Loaded(Texture2D::FromPngBytes(test::WritePng(layout)));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetPixel(0, 0), Color::FromBytes(0, 0, 255));
    EXPECT_EQ(texture->GetPixel(1, 1), Color::FromBytes(255, 0, 0));
    // The bytes too are bottom row first.
    EXPECT_EQ(texture->pixels()[2], 255);

    // Encoding puts the top row first again.
    const auto imageDecoded =
        PngCodec::DecodeBytes(texture->EncodeToPNG().data(), texture->EncodeToPNG().size(),
                              "re-encoded", PngCodec::RowOrder::TopFirst);
    ASSERT_TRUE(imageDecoded) << imageDecoded.error();
    const PngCodec::Image& image = *imageDecoded;
    EXPECT_EQ(image.rgba[0], 255);
    EXPECT_EQ(image.rgba[2], 0);
}

TEST(Texture2DTest, FromPngFileReadsTheHeaderAndDecodesOnFirstRead) {
    testing::TempDir dir;
    const auto file = dir / "lazy.png";
    testing::TempDir::WriteFile(file, EveryByteTexture()->EncodeToPNG());

    const auto texture = testing::Loaded(Texture2D::FromPngFile(file));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 256);
    EXPECT_EQ(texture->height(), 1);
    EXPECT_EQ(texture->name(), "lazy");
    EXPECT_FALSE(texture->isDecoded());
    EXPECT_EQ(texture->GetPixel(200, 0).r, 200.0f / 255.0f);
    EXPECT_TRUE(texture->isDecoded());
}

TEST(Texture2DTest, ReleasedPixelsDecodeAgainAndOnlyFileTexturesLetThemGo) {
    testing::TempDir dir;
    const auto file = dir / "released.png";
    testing::TempDir::WriteFile(file, EveryByteTexture()->EncodeToPNG());

    const auto lazy = testing::Loaded(Texture2D::FromPngFile(file));
    ASSERT_NE(lazy, nullptr);
    const Bytes decoded = lazy->pixels();
    const std::uint64_t revision = lazy->revision();
    lazy->ReleasePixels();
    EXPECT_FALSE(lazy->isDecoded());
    EXPECT_EQ(lazy->GetPixel(200, 0).r, 200.0f / 255.0f);
    EXPECT_EQ(lazy->pixels(), decoded);
    // The same pixels again: renderers keep what they uploaded.
    EXPECT_EQ(lazy->revision(), revision);

    // A change has no file to come back from, nor has a texture made in memory.
    const auto changed = testing::Loaded(Texture2D::FromPngFile(file));
    ASSERT_NE(changed, nullptr);
    changed->SetPixel(3, 0, Color::FromBytes(9, 8, 7, 6));
    changed->ReleasePixels();
    EXPECT_TRUE(changed->isDecoded());
    EXPECT_EQ(changed->GetPixel(3, 0), Color::FromBytes(9, 8, 7, 6));

    const auto memory = EveryByteTexture();
    memory->ReleasePixels();
    EXPECT_TRUE(memory->isDecoded());
    EXPECT_EQ(memory->pixels(), decoded);
}

// The largest pictures by side and by pixels are read from their header alone; one pixel more
// is refused there, before any pixel memory is taken.
TEST(Texture2DTest, HeaderOnlyReadAcceptsTheLargestSizeWithoutDecoding) {
    const struct {
        std::uint32_t width;
        std::uint32_t height;
        const char* refusal;  // empty: accepted
    } cases[] = {
        {8192, 2048, ""},
        {4096, 4096, ""},
        {4096, 4097, "the image is 4096 x 4097 pixels, more than the limit of 16777216 pixels"},
        {8193, 1, "the image is 8193 x 1 pixels, larger than the limit of 8192 x 8192"},
    };
    testing::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const auto file = dir / "largest.png";
        testing::TempDir::WriteFile(file, test::PngWithHeader(c.width, c.height));
        const auto loaded = Texture2D::FromPngFile(file);
        if (*c.refusal != '\0') {
            const std::string error = testing::ErrorOf(loaded);
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(loaded) << loaded.error();
        const auto& texture = *loaded;
        EXPECT_EQ(texture->width(), static_cast<std::int32_t>(c.width));
        EXPECT_EQ(texture->height(), static_cast<std::int32_t>(c.height));
        EXPECT_FALSE(texture->isDecoded());
    }
}

TEST(Texture2DTest, ALazyTextureThatFailsToDecodeLogsOnceAndStaysTransparentBlack) {
    testing::TempDir dir;
    const auto file = dir / "altered.png";
    // Whole and with matching CRCs, so it passes the check at load, but not valid deflate.
    testing::TempDir::WriteFile(file, testing::DamagePng(EveryByteTexture()->EncodeToPNG(),
                                                         testing::PngDamage::CorruptDeflate));

    const auto texture = testing::Loaded(Texture2D::FromPngFile(file));
    ASSERT_NE(texture, nullptr);
    LogCapture log;
    EXPECT_FALSE(texture->decodeFailed());
    EXPECT_EQ(texture->GetPixel(10, 0), (Color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(texture->pixels(), Bytes(std::size_t{256} * 4u, 0));
    EXPECT_EQ(texture->GetPixel(11, 0), (Color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsText(test::Utf8(file)));
    EXPECT_TRUE(texture->decodeFailed());
    EXPECT_NE(texture->decodeError().find(test::Utf8(file)), std::string::npos);
    // It stays failed: letting its pixels go does not make it decode (and report) again.
    texture->ReleasePixels();
    EXPECT_TRUE(texture->decodeFailed());
    EXPECT_EQ(texture->GetPixel(10, 0), (Color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

struct RejectedPng {
    const char* label;
    Bytes bytes;
    const char* reason;   // part of the error message
    bool headerReadable;  // the header alone is fine; the failure shows at decode
};

std::vector<RejectedPng> RejectedPngs() {
    Bytes random(300);
    std::mt19937 rng(3);
    for (auto& b : random) {
        b = static_cast<std::uint8_t>(rng());
    }
    const Bytes good = EveryByteTexture()->EncodeToPNG();
    const Bytes signature(good.begin(), good.begin() + 8);
    const Bytes cutInHeader(good.begin(), good.begin() + 20);
    const Bytes cutInData(good.begin(), good.end() - 40);
    using testing::DamagePng;
    using testing::PngDamage;
    return {
        {"zero-length", {}, "empty", false},
        {"random bytes", random, "not a PNG", false},
        {"signature only", signature, "ends early", false},
        {"cut in the header", cutInHeader, "ends early", false},
        {"bad header CRC", test::PngWithHeader(4, 4, false), "CRC", false},
        {"100000 x 100000", test::PngWithHeader(100000, 100000), "100000 x 100000", false},
        {"8193 wide", test::PngWithHeader(8193, 1), "8193 x 1", false},
        // The file is read whole at load: what is cut or altered is refused there.
        {"cut in the image data", cutInData, "ends early", false},
        {"a bad IDAT CRC", DamagePng(good, PngDamage::BadImageDataCrc), "CRC", false},
        {"an empty IDAT", DamagePng(good, PngDamage::EmptyImageData), "image data", false},
        // Deflate data altered before its CRC was computed shows only when it is inflated.
        {"corrupt deflate data", DamagePng(good, PngDamage::CorruptDeflate), "", true},
    };
}

TEST(Texture2DTest, RejectsBadPngsWithAnErrorNamingTheFile) {
    for (const RejectedPng& c : RejectedPngs()) {
        SCOPED_TRACE(c.label);
        const std::string decodeError = testing::ErrorOf(Texture2D::FromPngBytes(c.bytes));
        EXPECT_NE(decodeError.find(c.reason), std::string::npos) << decodeError;

        testing::TempDir dir;
        const auto file = dir / "그림.png";
        testing::TempDir::WriteFile(file, c.bytes);
        LogCapture log;
        const auto loaded = Texture2D::FromPngFile(file);
        if (c.headerReadable) {
            ASSERT_TRUE(loaded) << loaded.error();
            const auto& texture = *loaded;
            EXPECT_EQ(texture->GetPixel(0, 0), (Color{0.0f, 0.0f, 0.0f, 0.0f}));
            EXPECT_TRUE(texture->decodeFailed());
            EXPECT_EQ(log.Count(LogLevel::Error), 1u);
            EXPECT_TRUE(log.ContainsText(test::Utf8(file)));
        } else {
            const std::string error = testing::ErrorOf(loaded);
            EXPECT_NE(error.find(test::Utf8(file)), std::string::npos) << error;
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

// Every PNG colour type comes out as RGBA8 with the stored values untouched.
struct FormatCase {
    const char* label;
    test::PngLayout layout;
    Bytes expectedTopRow;  // RGBA of the file's first row
};

std::vector<FormatCase> FormatCases() {
    std::vector<FormatCase> cases;
    {
        test::PngLayout s;
        s.width = 2;
        s.height = 1;
        s.colorType = PNG_COLOR_TYPE_PALETTE;
        s.palette = {{10, 20, 30}, {200, 100, 50}};
        s.paletteAlpha = {0};  // entry 0 transparent, entry 1 opaque
        s.rows = {{0, 1}};
        cases.push_back({"palette with tRNS", s, {10, 20, 30, 0, 200, 100, 50, 255}});
        s.paletteAlpha.clear();
        cases.push_back({"palette", s, {10, 20, 30, 255, 200, 100, 50, 255}});
    }
    {
        test::PngLayout s;
        s.width = 2;
        s.height = 1;
        s.colorType = PNG_COLOR_TYPE_GRAY;
        s.rows = {{7, 250}};
        cases.push_back({"gray 8-bit", s, {7, 7, 7, 255, 250, 250, 250, 255}});
        s.hasTransparent = true;
        s.transparent.gray = 250;
        cases.push_back({"gray with tRNS", s, {7, 7, 7, 255, 250, 250, 250, 0}});
    }
    {
        test::PngLayout s;
        s.width = 3;
        s.height = 1;
        s.colorType = PNG_COLOR_TYPE_GRAY;
        s.bitDepth = 1;
        s.rows = {{0b10100000}};
        cases.push_back({"gray 1-bit", s, {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}});
    }
    {
        test::PngLayout s;
        s.width = 1;
        s.height = 1;
        s.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
        s.rows = {{90, 40}};
        cases.push_back({"gray and alpha", s, {90, 90, 90, 40}});
    }
    {
        test::PngLayout s;
        s.width = 1;
        s.height = 1;
        s.colorType = PNG_COLOR_TYPE_RGB;
        s.rows = {{1, 2, 3}};
        cases.push_back({"RGB 8-bit", s, {1, 2, 3, 255}});
        s.bitDepth = 16;
        s.rows = {{0x12, 0xFF, 0xAB, 0x01, 0x00, 0x80}};
        cases.push_back({"RGB 16-bit keeps the high bytes", s, {0x12, 0xAB, 0x00, 255}});
    }
    {
        test::PngLayout s;
        s.width = 1;
        s.height = 1;
        s.colorType = PNG_COLOR_TYPE_RGBA;
        s.bitDepth = 16;
        s.rows = {{0xFE, 0x00, 0x01, 0xFF, 0x80, 0x80, 0x00, 0x10}};
        cases.push_back({"RGBA 16-bit", s, {0xFE, 0x01, 0x80, 0x00}});
    }
    {
        // Adam7 spreads a row over passes; a 9 x 9 image uses all seven.
        test::PngLayout s;
        s.width = 9;
        s.height = 9;
        s.colorType = PNG_COLOR_TYPE_RGBA;
        s.interlace = PNG_INTERLACE_ADAM7;
        Bytes expected;
        for (std::uint32_t y = 0; y < 9; ++y) {
            Bytes row;
            for (std::uint32_t x = 0; x < 9; ++x) {
                const Bytes px = {
                    static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 20),
                    static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)};
                row.insert(row.end(), px.begin(), px.end());
            }
            s.rows.push_back(row);
        }
        cases.push_back({"interlaced RGBA", s, s.rows[0]});
    }
    return cases;
}

TEST(Texture2DTest, DecodesEveryColourTypeToRgba8) {
    for (const FormatCase& c : FormatCases()) {
        SCOPED_TRACE(c.label);
        const Bytes png = test::WritePng(c.layout);
        const auto imageDecoded =
            PngCodec::DecodeBytes(png.data(), png.size(), c.label, PngCodec::RowOrder::TopFirst);
        ASSERT_TRUE(imageDecoded) << imageDecoded.error();
        const PngCodec::Image& image = *imageDecoded;
        ASSERT_EQ(image.width, static_cast<std::int32_t>(c.layout.width));
        ASSERT_EQ(image.height, static_cast<std::int32_t>(c.layout.height));
        ASSERT_EQ(image.rgba.size(), std::size_t{c.layout.width} * c.layout.height * 4u);
        EXPECT_EQ(Bytes(image.rgba.begin(), image.rgba.begin() + std::ssize(c.expectedTopRow)),
                  c.expectedTopRow);
        if (c.layout.interlace == PNG_INTERLACE_ADAM7) {
            for (std::uint32_t y = 0; y < c.layout.height; ++y) {
                const auto row = image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * 36;
                EXPECT_EQ(Bytes(row, row + 36), c.layout.rows[y]) << "row " << y;
            }
        }
    }
}

TEST(Texture2DTest, SetPixelRoundsAndClampsToBytes) {
    const struct {
        float value;
        std::uint8_t byte;
    } cases[] = {
        {0.0f, 0},
        {1.0f, 255},
        {0.5f, 128},  // 127.5 rounds up
        {100.0f / 255.0f, 100},
        {0.0019f, 0},  // 0.48
        {0.0021f, 1},  // 0.54
        {-0.3f, 0},
        {1.7f, 255},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 255},
        {-std::numeric_limits<float>::infinity(), 0},
    };
    Texture2D texture(1, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        texture.SetPixel(0, 0, {c.value, c.value, c.value, c.value});
        EXPECT_EQ(texture.pixels(), Bytes(4, c.byte));
    }
    // Every byte read back and written again stays the same byte.
    for (int v = 0; v < 256; ++v) {
        const float f = static_cast<float>(v) / 255.0f;
        texture.SetPixel(0, 0, {f, f, f, f});
        ASSERT_EQ(texture.pixels()[0], v);
    }
}

TEST(Texture2DTest, CoordinatesOutsideTheTextureClampOntoTheEdge) {
    Texture2D texture(3, 2);
    texture.SetPixel(-4, 9, Color::FromBytes(1, 2, 3, 4));  // lands on (0, 1)
    texture.SetPixel(3, -1, Color::FromBytes(5, 6, 7, 8));  // lands on (2, 0)
    EXPECT_EQ(texture.GetPixel(0, 1), Color::FromBytes(1, 2, 3, 4));
    EXPECT_EQ(texture.GetPixel(2, 0), Color::FromBytes(5, 6, 7, 8));
    EXPECT_EQ(texture.GetPixel(-1, 100), Color::FromBytes(1, 2, 3, 4));
    EXPECT_EQ(texture.GetPixel(50, -50), Color::FromBytes(5, 6, 7, 8));
    EXPECT_EQ(texture.GetPixel(1, 0), (Color{}));
}

}  // namespace
}  // namespace engine
