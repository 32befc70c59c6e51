#include "game/Ingame/UI/TempClearUI.h"

#include <utility>

#include "engine/base/Log.h"

namespace game {

void TempClearUI::Awake() {
    if (_nextButton) {
        _nextButton->onClick.Subscribe([this] { OnClickNextButton(); });
    } else {
        engine::Log::Error("TempClearUI on \"" + gameObject().Path() +
                           "\": _nextButton is not set");
    }
    if (_closeButton) {
        _closeButton->onClick.Subscribe([this] { OnClickCloseButton(); });
    } else {
        engine::Log::Error("TempClearUI on \"" + gameObject().Path() +
                           "\": _closeButton is not set");
    }
}

void TempClearUI::SetData(std::shared_ptr<engine::Sprite> showedSprite, std::string script) {
    if (_image) {
        _image->sprite = std::move(showedSprite);
    }
    if (_text) {
        _text->SetText(std::move(script));
    }
}

void TempClearUI::SetActiveUI(bool active) {
    if (_nextButtonLayer) {
        _nextButtonLayer->SetActive(active);
    }
}

void TempClearUI::OnClickNextButton() {
    if (_nextButtonLayer) {
        _nextButtonLayer->SetActive(false);
    }
    if (_answerLayer) {
        _answerLayer->SetActive(true);
    }
}

void TempClearUI::OnClickCloseButton() {
    OnClosedUI.Raise();
}

}  // namespace game
