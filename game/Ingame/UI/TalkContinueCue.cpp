#include "game/Ingame/UI/TalkContinueCue.h"

#include "engine/base/Log.h"

namespace game {

void TalkContinueCue::Awake() {
    if (!_talkUI || !_cue) {
        engine::Log::Error("TalkContinueCue on \"" + gameObject().Path() +
                           "\": _talkUI and _cue are needed; the cue is not shown");
        return;
    }
    // The bubble drops the subscribers of its slide's end once it has raised it.
    _talkUI->OnStopMoving.Subscribe([cue = _cue] {
        if (engine::GameObject* object = cue.get()) {
            object->SetActive(true);
        }
    });
}

}  // namespace game
