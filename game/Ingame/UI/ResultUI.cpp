#include "game/Ingame/UI/ResultUI.h"

#include "engine/base/Log.h"
#include "game/Managers/AdManager.h"

namespace game {

void ResultUI::Awake() {
    if (!_nextButton) {
        ReportMissing("_nextButton");
        return;
    }
    _nextButton->onClick.Subscribe([self = engine::Ref<ResultUI>(this)] {
        if (ResultUI* result = self.get()) {
            result->OnClickNextButton();
        }
    });
}

void ResultUI::ReportMissing(const char* field) const {
    engine::Log::Error("ResultUI on \"" + gameObject().Path() + "\": " + field +
                       " is not set; that part of the banner is left as it is");
}

void ResultUI::OpenUI(bool isSuccess) {
    // Each part is set on its own, so a missing reference costs only that part of the look.
    if (_layer) {
        _layer->SetActive(true);
    } else {
        ReportMissing("_layer");
    }
    if (_backGround) {
        _backGround->sprite = isSuccess ? _backGroundClearSprite : _backGroundFailSprite;
    } else {
        ReportMissing("_backGround");
    }
    if (_resultTextClearImage) {
        _resultTextClearImage->gameObject().SetActive(isSuccess);
    } else {
        ReportMissing("_resultTextClearImage");
    }
    if (_resultTextFailImage) {
        _resultTextFailImage->gameObject().SetActive(!isSuccess);
    } else {
        ReportMissing("_resultTextFailImage");
    }
    if (_nextButtonImage) {
        _nextButtonImage->sprite = isSuccess ? _buttonClearSprite : _buttonFailSprite;
    } else {
        ReportMissing("_nextButtonImage");
    }
    if (_sparkleAnimation) {
        _sparkleAnimation->SetActive(isSuccess);
    } else {
        ReportMissing("_sparkleAnimation");
    }
}

void ResultUI::SetClickEnable(bool enable) {
    clickEnable = enable;
    if (_nextButton) {
        _nextButton->interactable = enable;
    }
}

void ResultUI::OnClickNextButton() {
    if (clickEnable) {
        CloseUI();
    }
}

void ResultUI::CloseUI() {
    if (_layer) {
        _layer->SetActive(false);
    }
    OnClose.Raise();
}

void ResultUI::ShowBanner() {
    AdManager::Instance().ShowBanner(services::BannerPosition::Bottom,
                                     services::BannerType::MediumRectangle, nullptr);
}

}  // namespace game
