#include "game/Outgame/SettingUI.h"

#include <string>

#include "engine/base/Log.h"

namespace game {

void SettingUI::Awake() {
    if (!_settingUILayer) {
        engine::Log::Error("SettingUI on \"" + gameObject().Path() +
                           "\": field _settingUILayer names nothing");
    }
    if (_openButton) {
        _openButton->onClick.Subscribe([this] { OnClickOpenButton(); });
    } else {
        engine::Log::Error("SettingUI on \"" + gameObject().Path() +
                           "\": field _openButton names nothing");
    }
    if (_closeButton) {
        _closeButton->onClick.Subscribe([this] { OnClickCloseButton(); });
    } else {
        engine::Log::Error("SettingUI on \"" + gameObject().Path() +
                           "\": field _closeButton names nothing");
    }
}

void SettingUI::OnClickOpenButton() {
    if (_settingUILayer) {
        _settingUILayer->SetActive(true);
    }
}

void SettingUI::OnClickCloseButton() {
    if (_settingUILayer) {
        _settingUILayer->SetActive(false);
    }
}

bool SettingUI::CloseOnBackKey() {
    if (!_settingUILayer || !_settingUILayer->activeInHierarchy()) {
        return false;
    }
    OnClickCloseButton();
    return true;
}

}  // namespace game
