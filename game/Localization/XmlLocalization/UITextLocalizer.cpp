#include "game/Localization/XmlLocalization/UITextLocalizer.h"

#include "game/Ingame/GameManager.h"

namespace game {

void UITextLocalizer::Awake() {
    // A layout that names no text means the text on this object, as when the component is
    // first added to it.
    if (!_targetText) {
        _targetText = GetComponent<engine::RichText>();
    }
    const std::string text = GameManager::Instance().uiLocalization.GetStringByKey(_key).ToString();
    if (_targetText) {
        _targetText->SetText(text);
    }
}

}  // namespace game
