#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "game/Ingame/UI/ShortTalkUI.h"

namespace game {

// Tells a first-time player how the talk bubble goes away: shows its cue ("touch to continue")
// once the bubble has slid into place. The cue is hidden in the layout until then.
class TalkContinueCue : public engine::Component {
public:
    engine::Ref<ShortTalkUI> _talkUI;
    engine::Ref<engine::GameObject> _cue;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(TalkContinueCue, _talkUI), HM_FIELD(TalkContinueCue, _cue)};
    }

protected:
    void Awake() override;
};

}  // namespace game
