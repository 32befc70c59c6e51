#include "game/Ingame/UI/FailUI.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "game/ContentNames.h"
#include "game/Ingame/GameManager.h"
#include "game/Ingame/UI/ClearEffect.h"
#include "game/Managers/AdManager.h"

namespace game {

void FailUI::Start() {
    const auto wire = [this](const engine::Ref<engine::Button>& button, const char* field,
                             void (FailUI::*handler)()) {
        if (!button) {
            engine::Log::Error("FailUI on \"" + gameObject().Path() + "\": " + field +
                               " is not set; that choice is not offered");
            return;
        }
        button->onClick.Subscribe([this, handler] { (this->*handler)(); });
    };
    wire(_retryButton, "_retryButton", &FailUI::OnClickRetryButton);
    wire(_adQuestionButton, "_adQuestionButton", &FailUI::OnClickAdQuestionButton);
    wire(_viewAdQuestionYesButton, "_viewAdQuestionYesButton",
         &FailUI::OnClickViewAdQuestionYesButton);
    wire(_viewAdQuestionNoButton, "_viewAdQuestionNoButton",
         &FailUI::OnClickViewAdQuestionNoButton);
}

void FailUI::OpenUI() {
    if (_layer) {
        _layer->SetActive(true);
    }
    OnOpen.Raise();
    AdManager::Instance().ShowBanner(services::BannerPosition::Bottom,
                                     services::BannerType::MediumRectangle, nullptr);
}

void FailUI::CloseUI() {
    if (_layer) {
        _layer->SetActive(false);
    }
    OnClose.Raise();
    AdManager::Instance().HideBanner();
}

void FailUI::OnClickRetryButton() {
    CloseUI();
    engine::SceneManager::LoadScene(kStageScene);
    // The screen changes at the end of the frame, so the new stage screen finds the flag set.
    GameManager::Instance()._isRestart = true;
}

void FailUI::OnClickAdQuestionButton() {
    if (_adQuestionLayer) {
        _adQuestionLayer->SetActive(true);
    }
}

void FailUI::OnClickViewAdQuestionYesButton() {
    // The video's report may come after this screen is gone; it then reaches nothing.
    AdManager::Instance().ShowRewardedVideo([self = engine::Ref<FailUI>(this)](bool showAd) {
        if (FailUI* failUI = self.get()) {
            failUI->RewardHandler(showAd);
        }
    });
}

void FailUI::OnClickViewAdQuestionNoButton() {
    if (_adQuestionLayer) {
        _adQuestionLayer->SetActive(false);
    }
}

void FailUI::OnClickMenuButton() {
    CloseUI();
    engine::SceneManager::LoadScene(kMenuScene);
}

void FailUI::OnClickRecordButton() {
    CloseUI();
    engine::SceneManager::LoadScene(kRecordScene);
}

void FailUI::RewardHandler(bool showAd) {
    if (!showAd) {
        return;
    }
    CloseUI();
    if (!_pictureUI || !_stageManager) {
        engine::Log::Error("FailUI on \"" + gameObject().Path() +
                           "\": _pictureUI and _stageManager are needed for the rewarded clear");
        return;
    }
    const engine::Vector2 position = _pictureUI->PixelToClickPos(_pictureUI->FindAnswerPixel());
    engine::GameObject* effectObject =
        _stageManager->SpawnTouchEffect({position.x, position.y, 0.0f});
    ClearEffect* effect =
        effectObject != nullptr ? effectObject->GetComponent<ClearEffect>() : nullptr;
    engine::Ref<StageManager> stageManager(_stageManager.get());
    if (effect == nullptr) {
        // No effect to wait for: the earned clear comes now.
        engine::Log::Error(
            "FailUI: the rewarded touch effect has no ClearEffect; clearing at once");
        stageManager->ClearByAd();
        return;
    }
    effect->OnDestroy.Subscribe([stageManager] {
        if (StageManager* manager = stageManager.get()) {
            manager->ClearByAd();
        }
    });
}

bool FailUI::CloseOnBackKey() {
    if (!_adQuestionLayer || !_adQuestionLayer->activeInHierarchy()) {
        return false;
    }
    OnClickViewAdQuestionNoButton();
    return true;
}

}  // namespace game
