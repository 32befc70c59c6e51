#include "game/Outgame/MuteButton.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/Managers/SoundManager.h"

namespace game {

void MuteButton::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (button == nullptr) {
        engine::Log::Error("MuteButton on \"" + gameObject().Path() +
                           "\": the object has no Button; nothing toggles the sound");
        return;
    }
    button->onClick.Subscribe([self = engine::Ref<MuteButton>(this)] {
        if (MuteButton* mute = self.get()) {
            mute->OnClick();
        }
    });
}

void MuteButton::Start() {
    SetSprite(SoundManager::Instance().Mute());
}

void MuteButton::OnClick() {
    SoundManager& sound = SoundManager::Instance();
    sound.SetMute(!sound.Mute());
    SetSprite(sound.Mute());
}

void MuteButton::SetSprite(bool isMute) {
    if (!_muteImage) {
        engine::Log::Error("MuteButton on \"" + gameObject().Path() +
                           "\": _muteImage is not set; the state is not shown");
        return;
    }
    _muteImage->sprite = isMute ? _disableImage : _enableImage;
}

}  // namespace game
