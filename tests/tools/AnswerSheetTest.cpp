#include "tools/content/AnswerSheet.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/content/StageArt.h"

namespace content {
namespace {

// A 40 x 40 stage whose answer is the box of pixels 10..19: on the half-size sheet that is
// pixels 5..9, outlined two pixels wide with a dark halo outside, on the picture and the mask.
TEST(AnswerSheetTest, OutlinesTheAnswerOnThePictureAndTheMask) {
    Canvas picture(40, 40, Colour{0.2f, 0.4f, 0.6f, 1.0f});
    Canvas mask(40, 40, Colour{1.0f, 1.0f, 1.0f, 1.0f});
    for (int y = 10; y < 20; ++y) {
        for (int x = 10; x < 20; ++x) {
            mask.Set(x, y, kMaskAnswer);
        }
    }
    const Canvas sheet = AnswerSheet::Draw(picture, mask, "A FACE");
    ASSERT_EQ(sheet.Width(), 40);
    ASSERT_GT(sheet.Height(), 20);
    const Rgba8 blue = picture.At(0, 0);
    for (const int offset : {0, 20}) {  // the picture, then the mask beside it
        EXPECT_EQ(sheet.At(offset + 4, 7), AnswerSheet::kOutline);
        EXPECT_EQ(sheet.At(offset + 3, 7), AnswerSheet::kOutline);
        EXPECT_EQ(sheet.At(offset + 2, 7), AnswerSheet::kHalo);
        EXPECT_EQ(sheet.At(offset + 12, 12), AnswerSheet::kHalo);
    }
    // Inside, the picture shows through a tint; the mask keeps its black; far off, both are
    // as they were.
    EXPECT_NE(sheet.At(7, 7), AnswerSheet::kOutline);
    EXPECT_GT(sheet.At(7, 7).g, blue.g);
    EXPECT_EQ(sheet.At(27, 7), kMaskAnswer);
    EXPECT_EQ(sheet.At(17, 17), blue);
    EXPECT_EQ(sheet.At(37, 17), kMaskBackground);
}

TEST(AnswerSheetTest, PictureAndMaskOfDifferentSizesAreRefused) {
    const Canvas picture(40, 40, Colour{});
    const Canvas mask(40, 38, Colour{});
    EXPECT_THROW((void)AnswerSheet::Draw(picture, mask, ""), std::invalid_argument);
}

}  // namespace
}  // namespace content
