#include "game/Outgame/BGMSetting.h"

#include "engine/base/Log.h"
#include "engine/base/RunState.h"
#include "engine/core/GameObject.h"
#include "game/Managers/SoundManager.h"

namespace game {

namespace {
struct BgmState {
    bool playing = false;
};
}  // namespace

bool& BGMSetting::isPlayingBGM() {
    return engine::RunState::Get<BgmState>().playing;
}

void BGMSetting::Start() {
    if (isPlayingBGM()) {
        return;
    }
    isPlayingBGM() = true;
    if (!_bgmClip) {
        engine::Log::Warning("BGMSetting on \"" + gameObject().Path() +
                             "\": _bgmClip is not set; the run has no music");
    }
    SoundManager::Instance().SetBgm(_bgmClip);
}

}  // namespace game
