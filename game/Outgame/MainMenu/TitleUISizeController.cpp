#include "game/Outgame/MainMenu/TitleUISizeController.h"

#include "engine/base/Log.h"

namespace game {

void TitleUISizeController::Awake() {
    _uiSizer = GetComponent<UISizer>();
    image = GetComponent<engine::Image>();
}

void TitleUISizeController::Update() {
    if (!_uiSizer || !image) {
        if (!reportedMissing_) {
            reportedMissing_ = true;
            engine::Log::Error("TitleUISizeController on \"" + gameObject().Path() +
                               "\": the object needs " + (!_uiSizer ? "a UISizer" : "an Image") +
                               "; it does nothing");
        }
        return;
    }
    // No sprite, no aspect: the sizer keeps the one it has until a sprite is shown.
    if (!image->sprite) {
        return;
    }
    const engine::Rect area = image->sprite->rect();
    _uiSizer->_sizeRate = {area.width, area.height};
}

}  // namespace game
