#include "game/ScriptableData/StageChapters.h"

#include <algorithm>

namespace game {
namespace {

void ReplaceAll(std::string& text, std::string_view token, std::string_view value) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, from)) {
        out.append(text, from, at - from);
        out.append(value);
        from = at + token.size();
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

}  // namespace

StageChapters::Place StageChapters::PlaceOf(std::int32_t stageIndex) {
    const std::int32_t index = std::max(stageIndex, 0);
    return {index / kStagesPerChapter + 1, index % kStagesPerChapter + 1};
}

std::int32_t StageChapters::ChapterCount(std::int32_t stageCount) {
    return stageCount <= 0 ? 0 : (stageCount - 1) / kStagesPerChapter + 1;
}

std::int32_t StageChapters::FirstStageOf(std::int32_t chapter) {
    return (std::max(chapter, 1) - 1) * kStagesPerChapter;
}

bool StageChapters::EndsChapter(std::int32_t stageIndex, std::int32_t stageCount) {
    if (stageIndex < 0 || stageIndex >= stageCount) {
        return false;
    }
    return stageIndex == stageCount - 1 || PlaceOf(stageIndex).number == kStagesPerChapter;
}

std::string StageChapters::HeadingKey(std::int32_t chapter) {
    return "Chapter" + std::to_string(chapter);
}

std::string StageChapters::IntroKey(std::int32_t chapter) {
    return "StageIntro" + std::to_string(chapter);
}

std::string StageChapters::ClosingKey(std::int32_t chapter, std::int32_t line) {
    return "ChapterClosing" + std::to_string(chapter) + "_" + std::to_string(line);
}

std::string StageChapters::FormatTitle(std::string_view format, Place place,
                                       std::string_view name) {
    std::string text(format);
    // The name goes in last, so that a stage name holding "{chapter}" is shown as written.
    ReplaceAll(text, "{chapter}", std::to_string(place.chapter));
    ReplaceAll(text, "{number}", std::to_string(place.number));
    ReplaceAll(text, "{name}", name);
    return text;
}

}  // namespace game
