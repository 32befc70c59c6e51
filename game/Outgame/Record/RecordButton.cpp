#include "game/Outgame/Record/RecordButton.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "game/ContentNames.h"
#include "game/Ingame/GameManager.h"
#include "game/Ingame/StagePreloader.h"

namespace game {
namespace {
bool InTable(std::int32_t stageIndex) {
    return stageIndex >= 0 && stageIndex < GameManager::Instance().StageCount();
}
}  // namespace

void RecordButton::Awake() {
    if (!_button) {
        _button = GetComponent<engine::Button>();
    }
    for (const auto& [field, present] :
         {std::pair{"_text", static_cast<bool>(_text)},
          std::pair{"_lockImage", static_cast<bool>(_lockImage)},
          std::pair{"_buttonImage", static_cast<bool>(_buttonImage)}}) {
        if (!present) {
            engine::Log::Error("RecordButton on \"" + gameObject().Path() + "\": field " + field +
                               " names nothing; that part of the button is left as it is");
        }
    }
    if (!_button) {
        engine::Log::Error("RecordButton on \"" + gameObject().Path() +
                           "\": no button in field _button or on its object");
        return;
    }
    _button->onClick.Subscribe([this] { OnClick(); });
}

void RecordButton::SetData(std::int32_t stageIndex) {
    GameManager& game = GameManager::Instance();
    const std::int32_t lastCleared = game.LastClearedStageIndex();
    _stageIndex = stageIndex;

    // An index without a stage has no name to show and nothing to play: it reads as locked.
    const bool inTable = InTable(stageIndex);
    if (!inTable) {
        engine::Log::Error("RecordButton on \"" + gameObject().Path() + "\": stage index " +
                           std::to_string(stageIndex) + " is outside the stage table of " +
                           std::to_string(game.StageCount()));
    }
    const bool cleared = inTable && stageIndex <= lastCleared;
    // index - 1 <= L rather than index <= L + 1: a stored L at the top of the range cannot
    // overflow.
    const bool playable = inTable && stageIndex - 1 <= lastCleared;

    std::string label = std::to_string(static_cast<std::int64_t>(stageIndex) + 1);
    if (cleared) {
        label +=
            ". " +
            game.stageTable->stageDatas[static_cast<std::size_t>(stageIndex)]->stageName.ToString();
    } else {
        label += ". ???";
    }
    if (_text) {
        _text->SetText(std::move(label));
    }

    if (_buttonImage) {
        _buttonImage->color = playable ? _enableButtonColor : _disableButtonColor;
    }
    if (_lockImage) {
        _lockImage->color = playable ? _enableLockColor : _disableLockColor;
        _lockImage->sprite = cleared ? _clearedSprite : playable ? _unlockSprite : _lockSprite;
    }
    SetActive(playable);
}

void RecordButton::SetActive(bool active) {
    if (_button) {
        _button->interactable = active;
    }
}

void RecordButton::OnClick() {
    if (!InTable(_stageIndex)) {
        engine::Log::Error("RecordButton on \"" + gameObject().Path() + "\": stage index " +
                           std::to_string(_stageIndex) + " has no stage to open");
        return;
    }
    GameManager::Instance().selectedStageIndex = _stageIndex;
    // Its picture and mask start decoding now, while this frame ends and the screen is built.
    StagePreloader::Instance().Prepare(_stageIndex);
    engine::SceneManager::LoadScene(kStageScene);
}

}  // namespace game
