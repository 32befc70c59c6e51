// WebP pictures: what libwebp's encoder writes comes back with its pixels in the row order
// asked for, and a file that is cut short or not WebP is refused naming the file, before any
// pixel is decoded.
#include "engine/assets/WebpCodec.h"

#include <gtest/gtest.h>
#include <webp/encode.h>

#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "tests/support/Results.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 5 x 3 image, top row first, every pixel different, one of them see-through.
Bytes TopFirstPixels() {
    Bytes rgba;
    for (std::uint8_t y = 0; y < 3; ++y) {
        for (std::uint8_t x = 0; x < 5; ++x) {
            // The encoder keeps no colour under full transparency: the clear pixel is black.
            if (x == 4 && y == 0) {
                rgba.insert(rgba.end(), {0, 0, 0, 0});
                continue;
            }
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(50 * x),
                                     static_cast<std::uint8_t>(100 * y), 33, 255});
        }
    }
    return rgba;
}

Bytes Lossless(const Bytes& rgba, int width, int height) {
    std::uint8_t* out = nullptr;
    const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &out);
    Bytes bytes(out, out + size);
    WebPFree(out);
    return bytes;
}

TEST(WebpCodecTest, ALosslessFileDecodesToItsExactPixelsInEitherRowOrder) {
    const Bytes pixels = TopFirstPixels();
    const Bytes file = Lossless(pixels, 5, 3);
    ASSERT_FALSE(file.empty());
    const auto topDecoded =
        WebpCodec::DecodeBytes(file.data(), file.size(), "fixture", PngCodec::RowOrder::TopFirst);
    ASSERT_TRUE(topDecoded) << topDecoded.error();
    const PngCodec::Image& top = *topDecoded;
    EXPECT_EQ(top.width, 5);
    EXPECT_EQ(top.height, 3);
    EXPECT_EQ(top.rgba, pixels);
    const auto bottomDecoded = WebpCodec::DecodeBytes(file.data(), file.size(), "fixture",
                                                      PngCodec::RowOrder::BottomFirst);
    ASSERT_TRUE(bottomDecoded) << bottomDecoded.error();
    const PngCodec::Image& bottom = *bottomDecoded;
    // The bottom row (y = 2 from the top) comes first.
    EXPECT_EQ(Bytes(bottom.rgba.begin(), bottom.rgba.begin() + 20),
              Bytes(pixels.begin() + 40, pixels.begin() + 60));
}

TEST(WebpCodecTest, ATextureFromAWebpFileReadsAsTheSamePixelsThroughTheResources) {
    testing::TempDir dir;
    testing::TempDir::WriteFile(dir / "UI/Art.webp", Lossless(TopFirstPixels(), 5, 3));
    Resources::Clear();
    Resources::RegisterBuiltInLoaders();
    Resources::SetRoot(dir.path());
    const auto sprite = Resources::Load<Sprite>("UI/Art");
    ASSERT_NE(sprite, nullptr);
    const std::shared_ptr<Texture2D> texture = sprite->texture();
    EXPECT_EQ(texture->width(), 5);
    EXPECT_EQ(texture->height(), 3);
    EXPECT_FALSE(texture->isDecoded()) << "sized from the header, decoded on use";
    // Pixel (1, 0) is the bottom row's second: x = 1, y = 2 from the top.
    const Color c = texture->GetPixel(1, 0);
    EXPECT_EQ(c.r, 50.0f / 255.0f);
    EXPECT_EQ(c.g, 200.0f / 255.0f);
    EXPECT_EQ(texture->GetPixel(4, 2).a, 0.0f);
    EXPECT_FALSE(texture->decodeFailed());
    Resources::Clear();
}

TEST(WebpCodecTest, AFileThatIsNotAWholeWebpIsRefusedNamingItWithoutADecode) {
    const Bytes good = Lossless(TopFirstPixels(), 5, 3);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    Bytes longer = good;
    longer.insert(longer.end(), {1, 2, 3, 4});
    Bytes badChunk = good;
    badChunk[16] = 0xFF;  // the first chunk's length now runs past the end
    const std::vector<Case> cases = {
        {"cut short", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
         "cut short"},
        {"with bytes after it", longer, "where its header gives"},
        {"a chunk longer than the file", badChunk, "runs past the end"},
        {"a PNG under the name", Texture2D::FromPixels(1, 1, {1, 2, 3, 4})->EncodeToPNG(),
         "not a WebP file"},
        {"empty", {}, "not a WebP file"},
    };
    testing::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = dir / "picture.webp";
        testing::TempDir::WriteFile(file, c.bytes);
        const std::string error = testing::ErrorOf(ImageFile::ReadHeader(file));
        EXPECT_NE(error.find("picture.webp"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(testing::ErrorOf(Texture2D::FromPngFile(file)), error);
    }
}

}  // namespace
}  // namespace engine
