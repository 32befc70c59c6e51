#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The stages of the stage table are grouped into chapters of twelve, in table order: indices
// 0-11 are chapter 1, 12-23 chapter 2, and so on. The grouping follows from the index alone, so
// the stage table and the stored progress (plain stage indices) are the same with or without
// chapters; a table whose length is not a multiple of twelve ends with a shorter chapter.
class StageChapters {
public:
    static constexpr std::int32_t kStagesPerChapter = 12;

    // Where a stage stands: its chapter (1-based) and its number within the chapter (1-based).
    struct Place {
        std::int32_t chapter = 1;
        std::int32_t number = 1;
        friend bool operator==(const Place&, const Place&) = default;
    };

    // The place of the stage at `stageIndex` (0-based); a negative index counts as stage 0.
    [[nodiscard]] static Place PlaceOf(std::int32_t stageIndex);
    // The number of chapters of a table of `stageCount` stages (0 for an empty table).
    [[nodiscard]] static std::int32_t ChapterCount(std::int32_t stageCount);
    // The index of the first stage of `chapter` (1-based).
    [[nodiscard]] static std::int32_t FirstStageOf(std::int32_t chapter);
    // True when the stage at `stageIndex` is the last one of its chapter in a table of
    // `stageCount` stages: every twelfth stage, and the table's last stage.
    [[nodiscard]] static bool EndsChapter(std::int32_t stageIndex, std::int32_t stageCount);

    // The UI-text keys of a chapter's texts: its heading on the record screen ("Chapter2"), the
    // talk bubble's opening line ("StageIntro2") and the lines of its closing dialogue
    // ("ChapterClosing2_1", "ChapterClosing2_2", ...; `line` is 1-based).
    [[nodiscard]] static std::string HeadingKey(std::int32_t chapter);
    [[nodiscard]] static std::string IntroKey(std::int32_t chapter);
    [[nodiscard]] static std::string ClosingKey(std::int32_t chapter, std::int32_t line);

    // `format` with "{chapter}", "{number}" and "{name}" replaced by the stage's place and name
    // (each as often as it appears; other text as it is). The stage screen's title is made so.
    [[nodiscard]] static std::string FormatTitle(std::string_view format, Place place,
                                                 std::string_view name);
};

}  // namespace game
