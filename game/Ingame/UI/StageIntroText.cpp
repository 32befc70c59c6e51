#include "game/Ingame/UI/StageIntroText.h"

#include "engine/base/Log.h"
#include "game/Ingame/GameManager.h"
#include "game/ScriptableData/StageChapters.h"

namespace game {

void StageIntroText::Awake() {
    if (!_targetText) {
        _targetText = GetComponent<engine::RichText>();
    }
    if (!_targetText) {
        engine::Log::Error("StageIntroText on \"" + gameObject().Path() +
                           "\": no rich-text component to show the line in");
        return;
    }
    const GameManager& manager = GameManager::Instance();
    const std::int32_t chapter = StageChapters::PlaceOf(manager.selectedStageIndex).chapter;
    const LocalizedString* line =
        manager.uiLocalization.FindByKey(StageChapters::IntroKey(chapter));
    _targetText->SetText(line != nullptr
                             ? line->ToString()
                             : manager.uiLocalization.GetStringByKey(_fallbackKey).ToString());
}

}  // namespace game
