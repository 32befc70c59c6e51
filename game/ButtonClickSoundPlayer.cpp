#include "game/ButtonClickSoundPlayer.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "game/Managers/SoundManager.h"

namespace game {

void ButtonClickSoundPlayer::Awake() {
    _button = GetComponent<engine::Button>();
    if (!_button) {
        engine::Log::Error("ButtonClickSoundPlayer on \"" + gameObject().Path() +
                           "\": the object has no Button; no sound plays");
        return;
    }
    _button->onClick.Subscribe([self = engine::Ref<ButtonClickSoundPlayer>(this)] {
        if (ButtonClickSoundPlayer* player = self.get()) {
            player->OnClick();
        }
    });
}

void ButtonClickSoundPlayer::OnClick() {
    SoundManager::Instance().PlayEffectSound(_touchSound);
}

}  // namespace game
