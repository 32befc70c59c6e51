#include "game/Ingame/UI/ClearEffect.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/Managers/SoundManager.h"

namespace game {

void ClearEffect::Start() {
    if (_clip) {
        _animLen = _clip->length() + _clip->length();
    } else {
        // Without a clip the effect has no length: it ends on its first frame, so the stage
        // still gets its verdict.
        engine::Log::Error("ClearEffect on \"" + gameObject().Path() +
                           "\": _clip is not set; the effect ends at once");
        _animLen = 0.0f;
    }
    SoundManager::Instance().PlayEffectSound(_audioClip);
}

void ClearEffect::Update() {
    _timer += engine::Time::deltaTime();
    if (_timer > _animLen) {
        engine::Destroy(&gameObject());
        OnDestroy.Raise();
    }
}

}  // namespace game
