#include "tools/content/AppIcon.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/PngCodec.h"
#include "tests/support/TempDir.h"

namespace content {
namespace {

// A portrait picture, half transparent: a red square in the middle 80 % of its width, inside a
// blue frame that takes the rest of the width.
Canvas FramedPicture() {
    Canvas picture(100, 200, Colour{0.0f, 0.0f, 1.0f, 0.5f});
    for (int y = 60; y < 140; ++y) {
        for (int x = 10; x < 90; ++x) {
            picture.Set(x, y, Rgba8{255, 0, 0, 128});
        }
    }
    return picture;
}

TEST(WebIconsTest, PlainIconsShowTheMiddleAndTheMaskableOneKeepsItInsideTheSafeZone) {
    const Canvas picture = FramedPicture();
    struct Case {
        const char* name;
        float share;
        Rgba8 corner;
        Rgba8 middle;
    };
    const Case cases[] = {
        {"plain", 0.8f, Rgba8{255, 0, 0, 255}, Rgba8{255, 0, 0, 255}},
        {"maskable", 1.0f, Rgba8{0, 0, 255, 255}, Rgba8{255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        const Canvas icon = WebIconFrom(picture, 20, c.share);
        ASSERT_EQ(icon.Width(), 20) << c.name;
        ASSERT_EQ(icon.Height(), 20) << c.name;
        EXPECT_EQ(icon.At(0, 0), c.corner) << c.name;
        EXPECT_EQ(icon.At(10, 10), c.middle) << c.name;
        // A launcher shows an icon on any background: no pixel is see-through.
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                ASSERT_EQ(icon.At(x, y).a, 255) << c.name << " at " << x << ", " << y;
            }
        }
    }
    // The maskable icon's middle 80 % (the part every launcher's mask keeps) is the plain one.
    const Canvas maskable = WebIconFrom(picture, 20, 1.0f);
    EXPECT_EQ(maskable.At(2, 2), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(maskable.At(17, 17), (Rgba8{255, 0, 0, 255}));
}

TEST(WebIconsTest, EveryIconIsWrittenAtItsSize) {
    const engine::testing::TempDir temp("web-icons");
    const auto written = WriteWebIcons(FramedPicture(), temp.path() / "out");
    ASSERT_EQ(written.size(), WebIcons().size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        const engine::Result<engine::PngCodec::Size> size =
            engine::PngCodec::ReadHeader(written[i]);
        ASSERT_TRUE(size) << size.error();
        EXPECT_EQ(written[i].filename().string(), WebIcons()[i].name);
        EXPECT_EQ(size->width, WebIcons()[i].size);
        EXPECT_EQ(size->height, WebIcons()[i].size);
    }
}

}  // namespace
}  // namespace content
