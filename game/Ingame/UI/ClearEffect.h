#pragma once

#include <memory>
#include <tuple>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/Animator.h"
#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"

namespace game {

// The touch effect at a tap: plays its sound when it starts, lives for twice its animation's
// length, then removes its object and raises OnDestroy once. The stage flow waits for that
// event, so this lifetime is the pause between the tap and the verdict.
class ClearEffect : public engine::Component {
public:
    // Plays by itself when the effect is created; the effect does not drive it.
    engine::Ref<engine::Animator> _animaitor;
    std::shared_ptr<engine::AnimationClip> _clip;
    std::shared_ptr<engine::AudioClip> _audioClip;
    // Raised in the frame the effect ends, after its object has been marked for removal. (The
    // component needs no destroy step of its own, which this name hides.)
    engine::Event<> OnDestroy;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(ClearEffect, _animaitor), HM_FIELD(ClearEffect, _clip),
                          HM_FIELD(ClearEffect, _audioClip)};
    }

protected:
    void Start() override;
    void Update() override;

private:
    float _timer = 0.0f;
    float _animLen = 0.0f;
};

}  // namespace game
