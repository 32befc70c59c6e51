#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/MaskPaint.h"
#include "tools/content/MaskInspector.h"

namespace content {
namespace {

Canvas BlankMask(int size = 300) {
    return Canvas(size, size, Colour{1.0f, 1.0f, 1.0f, 1.0f});
}

// A cross of black runs through the grid pixel (100, 200): the rays end one past each run and
// their average weighs the seed twice per axis.
TEST(MaskInspectorTest, SearchAveragesTheFourRaysFromTheSeed) {
    Canvas mask = BlankMask();
    Block(mask, 80, 200, 130, 200, kMaskAnswer);
    Block(mask, 100, 160, 100, 240, kMaskAnswer);
    const MaskReport r = MaskInspector::Inspect(mask, {});
    EXPECT_EQ(r.answerGridPixels, 1);
    EXPECT_EQ(r.seedX, 100);
    EXPECT_EQ(r.seedY, 200);
    // (131 + 100 + 79 + 100) / 4 and (200 + 159 + 200 + 241) / 4.
    EXPECT_EQ(r.locatedX, 102);
    EXPECT_EQ(r.locatedY, 200);
    EXPECT_TRUE(r.locatedOnAnswer);
    EXPECT_EQ(r.answerBox.x0, 80);
    EXPECT_EQ(r.answerBox.x1, 131);
    EXPECT_EQ(r.answerBox.y0, 160);
    EXPECT_EQ(r.answerBox.y1, 241);
}

TEST(MaskInspectorTest, SeedIsTheLastBlackGridPixelFromTheBottomRowUp) {
    Canvas mask = BlankMask();
    Block(mask, 20, 20, 170, 170, kMaskAnswer);    // grid rows 50..150
    Block(mask, 190, 240, 260, 260, kMaskAnswer);  // grid row 250, columns 200 and 250
    const MaskReport r = MaskInspector::Inspect(mask, {});
    EXPECT_EQ(r.seedX, 250);
    EXPECT_EQ(r.seedY, 250);
    EXPECT_EQ(r.answerGridPixels, 9 + 2);
}

// An L that is big enough to tap but slips between the grid's rows and columns.
TEST(MaskInspectorTest, RegionWithoutGridPixelIsNotFound) {
    Canvas mask = BlankMask();
    Block(mask, 55, 60, 195, 90, kMaskAnswer);
    Block(mask, 60, 60, 90, 200, kMaskAnswer);
    const MaskReport r = MaskInspector::Inspect(mask, {});
    EXPECT_EQ(r.answerGridPixels, 0);
    EXPECT_EQ(r.locatedX, 0);
    EXPECT_EQ(r.locatedY, 0);
    EXPECT_FALSE(r.locatedOnAnswer);
    EXPECT_NE(MaskInspector::Problem(r, {}).find("search grid"), std::string::npos);
}

TEST(MaskInspectorTest, RayLeavingTheLeftEdgeEndsAtMinusOne) {
    Canvas mask = BlankMask();
    Block(mask, 0, 90, 40, 110, kMaskAnswer);
    const MaskReport r = MaskInspector::Inspect(mask, {});
    EXPECT_EQ(r.seedX, 0);
    EXPECT_EQ(r.seedY, 100);
    // (41 + 0 - 1 + 0) / 4 and (100 + 89 + 100 + 111) / 4.
    EXPECT_EQ(r.locatedX, 10);
    EXPECT_EQ(r.locatedY, 100);
}

// Every rule the generator enforces, each broken by one small change to a good mask.
TEST(MaskInspectorTest, ProblemNamesTheBrokenRule) {
    struct Case {
        const char* name;
        void (*change)(Canvas&, std::vector<MaskRegion>&);
        const char* expected;  // part of the message; empty = no problem
    };
    const Case cases[] = {
        {"good mask", [](Canvas&, std::vector<MaskRegion>&) {}, ""},
        {"stray colour",
         [](Canvas& m, std::vector<MaskRegion>&) {
             Block(m, 5, 5, 5, 5, Rgba8{10, 10, 10, 255});
         },
         "1 pixels of no listed colour"},
        {"answer with another alpha",
         [](Canvas& m, std::vector<MaskRegion>&) {
             Block(m, 5, 5, 5, 5, Rgba8{0, 0, 0, 254});
         },
         "no listed colour"},
        {"no answer",
         [](Canvas& m, std::vector<MaskRegion>&) { Block(m, 90, 90, 230, 230, kMaskBackground); },
         "no answer region"},
        {"answer too small",
         [](Canvas& m, std::vector<MaskRegion>&) {
             Block(m, 90, 90, 230, 230, kMaskBackground);
             Block(m, 120, 120, 219, 219, kMaskAnswer);
         },
         "100 x 100 pixels, smaller than 120 x 120"},
        {"region in answer colour",
         [](Canvas&, std::vector<MaskRegion>& r) { r[0].colour = kMaskAnswer; },
         "region \"door\" uses the answer or background colour"},
        {"two regions in one colour",
         [](Canvas&, std::vector<MaskRegion>& r) { r[1].colour = kRed; },
         "region \"lamp\" has the same colour as region \"door\""},
        {"region hidden",
         [](Canvas& m, std::vector<MaskRegion>&) { Block(m, 10, 250, 40, 290, kMaskBackground); },
         "region \"lamp\" has no pixels in the mask"},
    };
    for (const Case& test : cases) {
        Canvas mask = BlankMask();
        std::vector<MaskRegion> regions{{kRed, "door"}, {kGreen, "lamp"}};
        Block(mask, 10, 10, 80, 80, kRed);
        Block(mask, 10, 250, 40, 290, kGreen);
        Block(mask, 90, 90, 230, 230, kMaskAnswer);
        test.change(mask, regions);
        const std::string problem =
            MaskInspector::Problem(MaskInspector::Inspect(mask, regions), regions);
        if (std::string(test.expected).empty()) {
            EXPECT_EQ(problem, "") << test.name;
        } else {
            EXPECT_NE(problem.find(test.expected), std::string::npos)
                << test.name << ": " << problem;
        }
    }
}

}  // namespace
}  // namespace content
