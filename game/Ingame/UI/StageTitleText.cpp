#include "game/Ingame/UI/StageTitleText.h"

#include "engine/base/Log.h"
#include "game/Ingame/GameManager.h"
#include "game/ScriptableData/StageChapters.h"

namespace game {
namespace {
// Used when the UI text table has no wording for the title: plain enough for every language.
constexpr const char* kPlainFormat = "{chapter}-{number}. {name}";
}  // namespace

void StageTitleText::Awake() {
    if (!_targetText) {
        _targetText = GetComponent<engine::RichText>();
    }
    if (!_targetText) {
        engine::Log::Error("StageTitleText on \"" + gameObject().Path() +
                           "\": no rich-text component to show the title in");
        return;
    }
    const GameManager& manager = GameManager::Instance();
    const std::int32_t index = manager.selectedStageIndex;
    if (index < 0 || index >= manager.StageCount()) {
        _targetText->SetText("");
        return;
    }
    const LocalizedString* format = manager.uiLocalization.FindByKey(_formatKey);
    if (format == nullptr) {
        engine::Log::Warning("StageTitleText: the UI text table has no \"" + _formatKey +
                             "\"; the title uses its plain form");
    }
    const std::string name =
        manager.stageTable->stageDatas[static_cast<std::size_t>(index)]->stageName.ToString();
    _targetText->SetText(StageChapters::FormatTitle(
        format != nullptr ? format->ToString() : std::string(kPlainFormat),
        StageChapters::PlaceOf(index), name));
}

}  // namespace game
