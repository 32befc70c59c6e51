#pragma once

#include <memory>
#include <tuple>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Image.h"

namespace game {

// Plays the sparkle once each time its object is shown, then turns its picture and animation
// off; the object itself stays shown.
class SparkleAnimation : public engine::Component {
public:
    std::shared_ptr<engine::AnimationClip> _clip;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(SparkleAnimation, _clip)}; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine HideAfterClip();
    void SetSparkleEnabled(bool enabled);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Image> _image;
};

}  // namespace game
