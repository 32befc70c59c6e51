#include "game/Ingame/UI/ChapterClosingUI.h"

#include <utility>

#include "engine/base/Log.h"
#include "game/Ingame/GameManager.h"
#include "game/Localization/Legacy/LegacyUse.h"
#include "game/ScriptableData/StageChapters.h"

namespace game {
namespace {
// More lines than any closing has; it only bounds the walk over the keys.
constexpr std::int32_t kMostLines = 32;
}  // namespace

void ChapterClosingUI::Awake() {
    if (!_talkUI) {
        engine::Log::Error("ChapterClosingUI on \"" + gameObject().Path() +
                           "\": _talkUI is not set; chapters end without their closing");
    }
}

HM_LEGACY_USE_BEGIN

std::vector<TalkData> ChapterClosingUI::Lines(std::int32_t chapter,
                                              const std::shared_ptr<ProfileData>& speaker) {
    const UILocalizationData& texts = GameManager::Instance().uiLocalization;
    std::vector<TalkData> lines;
    for (std::int32_t i = 1; i <= kMostLines; ++i) {
        const LocalizedString* text = texts.FindByKey(StageChapters::ClosingKey(chapter, i));
        if (text == nullptr) {
            break;
        }
        // The closing is written in all ten built-in languages, while a dialogue line carries a
        // text per string-table locale (three of them): every table locale gets the text of the
        // player's built-in language, so the box shows that language whatever the table's.
        TalkData line;
        line.profileData = speaker;
        const std::string shown = text->ToString();
        for (TableLocale locale :
             {TableLocale::Korean, TableLocale::English, TableLocale::Japanese}) {
            line.massage.bindigs.push_back(StringBinding{locale, shown});
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool ChapterClosingUI::Play(std::int32_t chapter, std::function<void()> onEnd) {
    if (!_talkUI) {
        return false;
    }
    std::vector<TalkData> lines = Lines(chapter, _speaker);
    if (lines.empty()) {
        engine::Log::Warning("ChapterClosingUI: chapter " + std::to_string(chapter) +
                             " has no closing lines (UI text \"" +
                             StageChapters::ClosingKey(chapter, 1) + "\"); going straight on");
        return false;
    }
    _talkUI->StartTalk(lines, std::move(onEnd));
    return true;
}

HM_LEGACY_USE_END

}  // namespace game
