#include "game/Outgame/Record/ChapterHeader.h"

#include <string>

#include "engine/base/Log.h"
#include "game/Ingame/GameManager.h"
#include "game/ScriptableData/StageChapters.h"

namespace game {

void ChapterHeader::SetData(std::int32_t chapter) {
    if (!_text) {
        engine::Log::Error("ChapterHeader on \"" + gameObject().Path() +
                           "\": _text is not set; the heading stays empty");
        return;
    }
    const std::string key = StageChapters::HeadingKey(chapter);
    const LocalizedString* heading = GameManager::Instance().uiLocalization.FindByKey(key);
    _text->SetText(heading != nullptr ? heading->ToString()
                                      : "- " + std::to_string(chapter) + " -");
}

}  // namespace game
