#include "game/Outgame/BGMSetting.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/StartupHooks.h"
#include "game/Managers/SoundManager.h"

namespace game {

bool BGMSetting::isPlayingBGM = false;
const bool BGMSetting::registered_ = BGMSetting::RegisterReset();

bool BGMSetting::RegisterReset() {
    engine::StaticState::OnReset([] { isPlayingBGM = false; });
    return true;
}

void BGMSetting::Start() {
    if (isPlayingBGM) {
        return;
    }
    isPlayingBGM = true;
    if (!_bgmClip) {
        engine::Log::Warning("BGMSetting on \"" + gameObject().Path() +
                             "\": _bgmClip is not set; the run has no music");
    }
    SoundManager::Instance().SetBgm(_bgmClip);
}

}  // namespace game
