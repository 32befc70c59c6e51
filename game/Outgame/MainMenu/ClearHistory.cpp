#include "game/Outgame/MainMenu/ClearHistory.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/Outgame/OwnButton.h"
#include "services/ServiceHub.h"

namespace game {

void ClearHistory::Start() {
    if (auto* button = OwnButton(*this)) {
        button->onClick.Subscribe([this] { OnClick(); });
    }
    if (!_confirmLayer || !_confirmButton) {
        engine::Log::Error("ClearHistory on \"" + gameObject().Path() + "\": field " +
                           (!_confirmLayer ? "_confirmLayer" : "_confirmButton") +
                           " names nothing; progress cannot be erased without a confirmation");
    }
    if (_confirmButton) {
        _confirmButton->onClick.Subscribe([this] { OnClickConfirmButton(); });
    }
    if (_cancelButton) {
        _cancelButton->onClick.Subscribe([this] { OnClickCancelButton(); });
    }
}

void ClearHistory::OnClick() {
    if (_confirmLayer && _confirmButton) {
        _confirmLayer->SetActive(true);
    }
}

void ClearHistory::OnClickConfirmButton() {
    if (!_confirmLayer || !_confirmLayer->activeInHierarchy()) {
        return;  // only an open confirmation erases
    }
    // The store commits each write at once, so the flag is durable before the app ends.
    engine::PlayerPrefs::SetInt("IsFirstPlay", 0);
    services::ServiceHub::BannerAdSdk().ResetConsentInformation();
    engine::Application::Quit();
}

void ClearHistory::OnClickCancelButton() {
    if (_confirmLayer) {
        _confirmLayer->SetActive(false);
    }
}

bool ClearHistory::CloseOnBackKey() {
    if (!_confirmLayer || !_confirmLayer->activeInHierarchy()) {
        return false;
    }
    OnClickCancelButton();
    return true;
}

}  // namespace game
