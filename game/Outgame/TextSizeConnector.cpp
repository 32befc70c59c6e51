#include "game/Outgame/TextSizeConnector.h"

#include "engine/base/Log.h"

namespace game {

void TextSizeConnector::Awake() {
    _text = GetComponent<engine::RichText>();
    // Automatic sizing would override the copied size.
    if (_text) {
        _text->enableAutoSizing = false;
    }
}

void TextSizeConnector::Update() {
    if (!_text || !_targetText) {
        if (!reportedMissing_) {
            reportedMissing_ = true;
            engine::Log::Error("TextSizeConnector on \"" + gameObject().Path() + "\": " +
                               (!_text ? "the object has no RichText" : "_targetText is not set") +
                               "; it does nothing");
        }
        return;
    }
    // The size the target is drawn at, which its automatic sizing may have chosen. A font-size
    // change makes the text lay itself out again, so an equal size is not written.
    const float size = _targetText->EffectiveFontSize();
    if (_text->fontSize != size) {
        _text->fontSize = size;
    }
}

}  // namespace game
