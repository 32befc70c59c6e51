#include "game/Outgame/Record/ClearCountText.h"

#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "game/Ingame/GameManager.h"

namespace game {

void ClearCountText::Awake() {
    if (auto* own = GetComponent<engine::RichText>()) {
        _text = own;
    }
}

void ClearCountText::Start() {
    if (!_text) {
        engine::Log::Error("ClearCountText on \"" + gameObject().Path() +
                           "\": no rich-text component on its object");
        return;
    }
    const GameManager& game = GameManager::Instance();
    // Widened so that a stored index at the top of the int range still counts up by one.
    const std::int64_t cleared = static_cast<std::int64_t>(game.LastClearedStageIndex()) + 1;
    _text->SetText(game.uiLocalization.GetStringByKey("Record").ToString() + "\n" +
                   std::to_string(cleared) + " / " + std::to_string(game.StageCount()));
}

}  // namespace game
