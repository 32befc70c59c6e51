#include "tools/content/AppIcon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/assets/PngCodec.h"
#include "tests/support/TempDir.h"

namespace content {
namespace {

constexpr int kMenuWidth = 1080;
constexpr int kMenuHeight = 1920;

// A menu background whose red channel rises from left to right, so that where a pixel of the
// icon was cut from shows in its colour.
Canvas Ramp() {
    Canvas canvas(kMenuWidth, kMenuHeight, Colour{0.0f, 0.0f, 0.0f, 1.0f});
    for (int y = 0; y < kMenuHeight; ++y) {
        for (int x = 0; x < kMenuWidth; ++x) {
            canvas.Set(x, y,
                       Rgba8{static_cast<std::uint8_t>(x * 255 / (kMenuWidth - 1)), 40, 90, 255});
        }
    }
    return canvas;
}

TEST(AppIconTest, EverySizeIsARoundedSquareWithARimAroundTheArt) {
    const AppIcon icon(Ramp());
    for (const int size : AppIcon::kSizes) {
        SCOPED_TRACE(size);
        const Canvas c = icon.At(size);
        ASSERT_EQ(c.Width(), size);
        ASSERT_EQ(c.Height(), size);
        // The corners are cut away; the middle of each edge is the dark rim; the centre is the
        // menu's picture from the middle of the cut (x 580 of 1080: red about 137).
        const std::pair<int, int> corners[] = {
            {0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}};
        for (const auto& [x, y] : corners) {
            EXPECT_EQ(c.At(x, y).a, 0) << x << "," << y;
        }
        const Rgba8 edge = c.At(size / 2, 0);
        EXPECT_GT(edge.a, 200);  // the outermost row is partly anti-aliased
        EXPECT_LT(edge.r, 40);
        const Rgba8 centre = c.At(size / 2, size / 2);
        EXPECT_EQ(centre.a, 255);
        EXPECT_NEAR(centre.r, 137, 3);
        EXPECT_EQ(centre.g, 40);
        // Left of the centre is redder than right of it: the cut is not mirrored or turned.
        EXPECT_LT(c.At(size / 4, size / 2).r, c.At(3 * size / 4, size / 2).r);
    }
}

// Small icons average the master's pixels instead of picking one: a fine checkerboard of black
// and white becomes grey, not black or white.
TEST(AppIconTest, SmallSizesAverageRatherThanSample) {
    Canvas board(kMenuWidth, kMenuHeight, Colour{0.0f, 0.0f, 0.0f, 1.0f});
    for (int y = 0; y < kMenuHeight; ++y) {
        for (int x = 0; x < kMenuWidth; ++x) {
            const std::uint8_t v = ((x + y) % 2 == 0) ? 255 : 0;
            board.Set(x, y, Rgba8{v, v, v, 255});
        }
    }
    const Canvas c = AppIcon(board).At(48);
    const Rgba8 centre = c.At(24, 24);
    EXPECT_GT(centre.r, 90);
    EXPECT_LT(centre.r, 165);
}

TEST(AppIconTest, BadSizesAndATooSmallPictureAreRefused) {
    const AppIcon icon(Ramp());
    EXPECT_THROW((void)icon.At(8), std::runtime_error);
    EXPECT_THROW((void)icon.At(2048), std::runtime_error);
    const Canvas small(600, 800, Colour{});
    EXPECT_THROW((void)AppIcon{small}, std::runtime_error);
}

TEST(AppIconTest, TheThemeHoldsEverySizeAsAPngTheGameCanRead) {
    const engine::testing::TempDir dir("icons");
    const auto files = AppIcon(Ramp()).WriteTheme(dir.path(), "hollowmere");
    ASSERT_EQ(files.size(), AppIcon::kSizes.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int size = AppIcon::kSizes[i];
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(files[i], dir.path() / "hicolor" / folder / "apps" / "hollowmere.png");
        const auto imageDecoded =
            engine::PngCodec::DecodeFile(files[i], engine::PngCodec::RowOrder::TopFirst);
        ASSERT_TRUE(imageDecoded) << imageDecoded.error();
        const engine::PngCodec::Image& image = *imageDecoded;
        EXPECT_EQ(image.width, size);
        EXPECT_EQ(image.height, size);
    }
}

}  // namespace
}  // namespace content
