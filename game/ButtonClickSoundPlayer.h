#pragma once

#include <memory>
#include <tuple>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"

namespace game {

// Plays a touch sound whenever the button on its object is pressed.
class ButtonClickSoundPlayer : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> _touchSound;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(ButtonClickSoundPlayer, _touchSound)};
    }

protected:
    void Awake() override;

private:
    void OnClick();

    engine::Ref<engine::Button> _button;
};

}  // namespace game
