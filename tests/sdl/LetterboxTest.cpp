#include "backends/sdl/Letterbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace engine::testing {
namespace {

TEST(LetterboxTest, MapsWindowPixelsToTheLogicalScreenAndBarsToNoTouch) {
    struct Case {
        const char* name;
        int windowW, windowH;                 // points
        int outputW, outputH;                 // pixels
        int mouseX, mouseY;                   // window pixel, origin top-left
        std::optional<Vector2> logicalPixel;  // column, row from the bottom; none: a bar
    };
    const Case cases[] = {
        // The default window: half the logical size, so a window pixel's centre lies on the
        // border of the two logical pixels it covers, and reads as the upper-right one.
        {"540x960 top-left", 540, 960, 540, 960, 0, 0, Vector2{1, 1919}},
        {"540x960 centre", 540, 960, 540, 960, 270, 480, Vector2{541, 959}},
        {"540x960 bottom-right", 540, 960, 540, 960, 539, 959, Vector2{1079, 1}},
        // The logical size: one window pixel, one logical pixel.
        {"1080x1920 top-left", 1080, 1920, 1080, 1920, 0, 0, Vector2{0, 1919}},
        {"1080x1920 point", 1080, 1920, 1080, 1920, 123, 456, Vector2{123, 1463}},
        {"1080x1920 bottom-right", 1080, 1920, 1080, 1920, 1079, 1919, Vector2{1079, 0}},
        // Wider than 9:16: bars left and right, the game area 540 wide from x 230.
        {"wide left bar", 1000, 960, 1000, 960, 100, 480, std::nullopt},
        {"wide left edge", 1000, 960, 1000, 960, 230, 0, Vector2{1, 1919}},
        {"wide right edge", 1000, 960, 1000, 960, 769, 959, Vector2{1079, 1}},
        {"wide right bar", 1000, 960, 1000, 960, 770, 480, std::nullopt},
        // Taller than 9:16: bars above and below, the game area from y 120.
        {"tall top bar", 540, 1200, 540, 1200, 270, 119, std::nullopt},
        {"tall top edge", 540, 1200, 540, 1200, 0, 120, Vector2{1, 1919}},
        {"tall bottom edge", 540, 1200, 540, 1200, 539, 1079, Vector2{1079, 1}},
        {"tall bottom bar", 540, 1200, 540, 1200, 270, 1080, std::nullopt},
        // High DPI: 540x960 points drawn at 1080x1920 pixels; a point covers two pixels.
        {"2x top-left", 540, 960, 1080, 1920, 0, 0, Vector2{1, 1919}},
        {"2x centre", 540, 960, 1080, 1920, 270, 480, Vector2{541, 959}},
        {"2x wide bar", 1000, 960, 2000, 1920, 100, 480, std::nullopt},
        {"2x wide edge", 1000, 960, 2000, 1920, 230, 0, Vector2{1, 1919}},
    };
    for (const Case& c : cases) {
        const Letterbox box(1080, 1920, c.outputW, c.outputH, c.windowW, c.windowH);
        const Vector2 p = box.WindowPixelToScreen(c.mouseX, c.mouseY);
        ASSERT_EQ(box.Contains(p), c.logicalPixel.has_value())
            << c.name << ": (" << p.x << ", " << p.y << ")";
        if (c.logicalPixel) {
            EXPECT_EQ(std::floor(p.x), c.logicalPixel->x) << c.name;
            EXPECT_EQ(std::floor(p.y), c.logicalPixel->y) << c.name;
        }
    }
}

TEST(LetterboxTest, GameAreaAndDrawingScaleFollowTheOutputPixels) {
    struct Case {
        int outputW, outputH, windowW, windowH;
        float scale, areaX, areaY;
    };
    const Case cases[] = {
        {540, 960, 540, 960, 0.5f, 0.0f, 0.0f},
        {1000, 960, 1000, 960, 0.5f, 230.0f, 0.0f},
        {540, 1200, 540, 1200, 0.5f, 0.0f, 120.0f},
        {1080, 1920, 540, 960, 1.0f, 0.0f, 0.0f},  // high DPI: drawn at full resolution
        {2000, 1920, 1000, 960, 1.0f, 460.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const Letterbox box(1080, 1920, c.outputW, c.outputH, c.windowW, c.windowH);
        EXPECT_FLOAT_EQ(box.scale(), c.scale);
        EXPECT_FLOAT_EQ(box.areaX(), c.areaX);
        EXPECT_FLOAT_EQ(box.areaY(), c.areaY);
        // The logical screen's corners land on the area's corners, y flipped.
        EXPECT_FLOAT_EQ(box.OutputX(0.0f), c.areaX);
        EXPECT_FLOAT_EQ(box.OutputY(1920.0f), c.areaY);
        EXPECT_FLOAT_EQ(box.OutputY(0.0f), c.areaY + 1920.0f * c.scale);
    }
}

TEST(LetterboxTest, NormalisedTouchPositionsMapThroughTheBars) {
    const Letterbox wide(1080, 1920, 2000, 1920, 1000, 960);  // high DPI, bars left and right
    struct Case {
        float x, y;
        bool inside;
        Vector2 expected;
    };
    const Case cases[] = {
        {0.5f, 0.5f, true, {540, 960}},
        {0.23f, 0.5f, true, {0, 960}},
        {0.1f, 0.5f, false, {}},
        {0.9f, 0.5f, false, {}},
    };
    for (const Case& c : cases) {
        const Vector2 p = wide.NormalizedToScreen(c.x, c.y);
        EXPECT_EQ(wide.Contains(p), c.inside) << c.x << ", " << c.y;
        if (c.inside) {
            EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
            EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
        }
    }
}

}  // namespace
}  // namespace engine::testing
