#include <gtest/gtest.h>

#include "game/ScriptableData/StageChapters.h"

namespace game {
namespace {

using Place = StageChapters::Place;

TEST(StageChaptersTest, AStageIndexGivesItsChapterAndItsNumberWithinIt) {
    struct Case {
        std::int32_t index;
        Place place;
    };
    const Case cases[] = {
        {0, {1, 1}},  {11, {1, 12}}, {12, {2, 1}}, {23, {2, 12}},
        {24, {3, 1}}, {35, {3, 12}}, {36, {4, 1}}, {-1, {1, 1}},
    };
    for (const Case& c : cases) {
        const Place place = StageChapters::PlaceOf(c.index);
        EXPECT_EQ(place.chapter, c.place.chapter) << "stage index " << c.index;
        EXPECT_EQ(place.number, c.place.number) << "stage index " << c.index;
    }
    EXPECT_EQ(StageChapters::FirstStageOf(1), 0);
    EXPECT_EQ(StageChapters::FirstStageOf(3), 24);
}

TEST(StageChaptersTest, EveryTwelfthStageAndTheTablesLastEndAChapter) {
    struct Case {
        std::int32_t index;
        std::int32_t count;
        bool ends;
    };
    const Case cases[] = {
        {11, 36, true},  {23, 36, true},  {35, 36, true}, {10, 36, false},
        {12, 36, false}, {13, 14, true},  // the shorter last chapter of a table of 14
        {11, 14, true},  {4, 5, true},    {0, 1, true},   {3, 5, false},
        {36, 36, false}, {-1, 36, false},  // outside the table
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageChapters::EndsChapter(c.index, c.count), c.ends)
            << "stage index " << c.index << " of " << c.count;
    }
    EXPECT_EQ(StageChapters::ChapterCount(0), 0);
    EXPECT_EQ(StageChapters::ChapterCount(1), 1);
    EXPECT_EQ(StageChapters::ChapterCount(12), 1);
    EXPECT_EQ(StageChapters::ChapterCount(13), 2);
    EXPECT_EQ(StageChapters::ChapterCount(36), 3);
}

TEST(StageChaptersTest, TheTitleFillsEveryPlaceholderAndLeavesTheNameAsWritten) {
    EXPECT_EQ(StageChapters::FormatTitle("Chapter {chapter} · {number}. {name}", {2, 5}, "Clock"),
              "Chapter 2 · 5. Clock");
    EXPECT_EQ(StageChapters::FormatTitle("{chapter}-{number} {chapter}", {3, 12}, "x"), "3-12 3");
    // A name that happens to hold a placeholder is not filled in again.
    EXPECT_EQ(StageChapters::FormatTitle("{number}: {name}", {1, 4}, "{chapter}{number}"),
              "4: {chapter}{number}");
    EXPECT_EQ(StageChapters::FormatTitle("no places", {1, 1}, "n"), "no places");
}

}  // namespace
}  // namespace game
