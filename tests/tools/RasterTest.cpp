#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/content/Canvas.h"
#include "tools/content/Coverage.h"
#include "tools/content/StrokeFont.h"

namespace content {
namespace {

constexpr float kPi = 3.14159265f;

double Area(const Coverage& shape) {
    double sum = 0.0;
    for (int y = 0; y < shape.Height(); ++y) {
        for (int x = 0; x < shape.Width(); ++x) {
            sum += static_cast<double>(shape.At(x, y));
        }
    }
    return sum;
}

struct AreaCase {
    const char* name;
    void (*build)(Coverage&);
    double expected;
};

// The anti-aliased coverage of each primitive adds up to its true area: a wrong sign, scale or
// distance in a shape's edge test shows up as a wrong area.
TEST(CoverageTest, PrimitivesCoverTheirArea) {
    const std::array<AreaCase, 7> cases{{
        {"rect", [](Coverage& c) { c.Rect(10.3f, 20.7f, 60.1f, 45.2f); }, 49.8 * 24.5},
        {"ellipse",
         [](Coverage& c) {
             c.Ellipse({100.0f, 60.0f}, 30.0f, 18.0f);
         },
         static_cast<double>(kPi) * 30.0 * 18.0},
        {"turned ellipse",
         [](Coverage& c) {
             c.Ellipse({100.0f, 60.0f}, 30.0f, 18.0f, 1.0f, 0.7f);
         },
         static_cast<double>(kPi) * 30.0 * 18.0},
        {"triangle",
         [](Coverage& c) {
             const std::array<Vec2, 3> t{Vec2{20.0f, 20.0f}, {120.0f, 30.0f}, {60.0f, 100.0f}};
             c.Polygon(t);
         },
         0.5 * std::abs(100.0 * 80.0 - 10.0 * 40.0)},
        {"line",
         [](Coverage& c) {
             c.Line({20.0f, 50.0f}, {140.0f, 50.0f}, 10.0f);
         },
         120.0 * 10.0 + static_cast<double>(kPi) * 25.0},
        {"ring",
         [](Coverage& c) {
             c.Ring({80.0f, 60.0f}, 40.0f, 6.0f);
         },
         2.0 * static_cast<double>(kPi) * 40.0 * 6.0},
        {"rect with a hole",
         [](Coverage& c) {
             c.Rect(10.0f, 10.0f, 110.0f, 90.0f);
             c.SetMode(Coverage::Mode::Cut);
             c.Rect(30.0f, 30.0f, 70.0f, 50.0f);
         },
         100.0 * 80.0 - 40.0 * 20.0},
    }};
    for (const AreaCase& test : cases) {
        Coverage shape(200, 130);
        test.build(shape);
        EXPECT_NEAR(Area(shape), test.expected, test.expected * 0.015) << test.name;
    }
}

TEST(CoverageTest, ClearEmptiesOnlyWhatWasDrawnAndResetsTheMode) {
    Coverage shape(64, 64);
    shape.SetMode(Coverage::Mode::Cut);
    shape.Clear();
    shape.Circle({32.0f, 32.0f}, 10.0f);  // Clear went back to adding
    EXPECT_GT(Area(shape), 300.0);
    shape.Clear();
    EXPECT_EQ(Area(shape), 0.0);
    EXPECT_TRUE(shape.Bounds().Empty());
}

// Growing spreads a shape by its radius on every side, clipped at the edges of the picture,
// and keeps the box of touched pixels up to date so that a later stamp sees all of it.
TEST(CoverageTest, GrowSpreadsAShapeByItsRadius) {
    Coverage shape(40, 30);
    shape.Rect(10.0f, 10.0f, 14.0f, 12.0f);  // pixels 10..13 x 10..11
    shape.Rect(0.0f, 27.0f, 2.0f, 30.0f);    // a corner piece, grown past the edge
    shape.Grow(3);
    EXPECT_NEAR(Area(shape), 10.0 * 8.0 + 5.0 * 6.0, 1e-3);
    for (const auto& [x, y, inside] : {std::tuple{7, 7, true},
                                       {16, 14, true},
                                       {6, 10, false},
                                       {17, 10, false},
                                       {10, 15, false},
                                       {4, 24, true},
                                       {5, 24, false},
                                       {0, 29, true}}) {
        EXPECT_EQ(shape.At(x, y) == 1.0f, inside) << x << ", " << y;
    }
    EXPECT_EQ(shape.Bounds().x0, 0);
    EXPECT_EQ(shape.Bounds().y1, 30);
    EXPECT_GE(shape.Bounds().x1, 17);
}

// Masks need hard edges: a stamped shape leaves exactly two colours, while a fill of the same
// shape blends its edge.
TEST(CanvasTest, StampIsHardEdgedAndFillIsSmooth) {
    Canvas stamped(80, 80, Colour{1.0f, 1.0f, 1.0f, 1.0f});
    Canvas filled(80, 80, Colour{1.0f, 1.0f, 1.0f, 1.0f});
    Coverage shape(80, 80);
    shape.Ellipse({40.0f, 40.0f}, 27.3f, 19.6f, 1.0f, 0.3f);
    stamped.Stamp(shape, Rgba8{200, 30, 30, 255});
    filled.Fill(shape, Colour{0.0f, 0.0f, 0.0f, 1.0f});

    std::set<std::tuple<int, int, int, int>> stampColours;
    int blended = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            const Rgba8 s = stamped.At(x, y);
            stampColours.insert({s.r, s.g, s.b, s.a});
            const Rgba8 f = filled.At(x, y);
            if (f.r != 0 && f.r != 255) {
                ++blended;
            }
        }
    }
    EXPECT_EQ(stampColours.size(), 2u);
    EXPECT_EQ(stamped.At(40, 40), (Rgba8{200, 30, 30, 255}));
    EXPECT_EQ(stamped.At(2, 2), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(filled.At(40, 40), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(filled.At(2, 2), (Rgba8{255, 255, 255, 255}));
    EXPECT_GT(blended, 40);  // the rim of the ellipse
}

TEST(CanvasTest, BlitClipsAtTheEdgesAndHonoursAlpha) {
    Canvas target(10, 10, Colour{0.0f, 0.0f, 0.0f, 1.0f});
    Canvas source(6, 6, Colour{1.0f, 1.0f, 1.0f, 1.0f});
    source.Set(0, 0, Rgba8{255, 255, 255, 0});  // a transparent corner
    target.Blit(source, -2, 7);                 // hangs over the left and bottom edges
    EXPECT_EQ(target.At(0, 7), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(target.At(3, 9), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(target.At(4, 9), (Rgba8{0, 0, 0, 255}));  // beyond the source's width
    EXPECT_EQ(target.At(0, 6), (Rgba8{0, 0, 0, 255}));  // above it
    Canvas corner(10, 10, Colour{0.0f, 0.0f, 0.0f, 1.0f});
    corner.Blit(source, 4, 4);
    EXPECT_EQ(corner.At(4, 4), (Rgba8{0, 0, 0, 255}));  // the transparent pixel left no mark
    EXPECT_EQ(corner.At(5, 4), (Rgba8{255, 255, 255, 255}));
}

// Each character's strokes stay within its 4 x 6 cell (plus the stroke's half width); a glyph
// string that parses wrongly puts points far outside it, and a character without a glyph draws
// nothing (captions such as "the 32nd day" lost their digits that way).
TEST(StrokeFontTest, EveryCharacterDrawsInsideItsCell) {
    constexpr float kUnit = 10.0f;
    constexpr float kStroke = 4.0f;
    const std::string characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,'\"-:;!?()/+&";
    for (const char c : characters) {
        Coverage shape(120, 120);
        StrokeFont::Draw(shape, std::string(1, c), {30.0f, 30.0f}, kUnit, kStroke);
        const PixelBox& box = shape.Bounds();
        ASSERT_FALSE(box.Empty()) << c;
        EXPECT_GT(Area(shape), 20.0) << c;  // a full stop is the smallest mark
        int x0 = 120, y0 = 120, x1 = 0, y1 = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 120; ++x) {
                if (shape.At(x, y) > 0.5f) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
            }
        }
        EXPECT_GE(x0, 30 - 3) << c;
        EXPECT_GE(y0, 30 - 3) << c;
        EXPECT_LE(x1, 30 + 40 + 3) << c;
        EXPECT_LE(y1, 30 + 66 + 3) << c;  // Q's tail and the comma dip below the baseline
    }
}

// A digit is not drawn like the letter it resembles, and a space still draws nothing.
TEST(StrokeFontTest, DigitsDifferFromLookAlikeLetters) {
    const auto draw = [](std::string_view text) {
        Coverage shape(80, 100);
        StrokeFont::Draw(shape, text, {10.0f, 10.0f}, 10.0f, 4.0f);
        return shape;
    };
    for (const auto& [digit, letter] : std::vector<std::pair<const char*, const char*>>{
             {"0", "O"}, {"1", "I"}, {"5", "S"}, {"8", "B"}, {"2", "Z"}}) {
        const Coverage a = draw(digit);
        const Coverage b = draw(letter);
        int differing = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 80; ++x) {
                differing += (a.At(x, y) > 0.5f) != (b.At(x, y) > 0.5f) ? 1 : 0;
            }
        }
        EXPECT_GT(differing, 100) << digit << " vs " << letter;
    }
    EXPECT_TRUE(draw(" ").Bounds().Empty());
}

}  // namespace
}  // namespace content
