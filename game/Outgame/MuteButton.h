#pragma once

#include <memory>
#include <tuple>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Image.h"

namespace game {

// The sound switch: a press of the button on its object toggles the global mute, and its image
// shows the state.
class MuteButton : public engine::Component {
public:
    engine::Ref<engine::Image> _muteImage;
    std::shared_ptr<engine::Sprite> _enableImage;
    std::shared_ptr<engine::Sprite> _disableImage;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(MuteButton, _muteImage), HM_FIELD(MuteButton, _enableImage),
                          HM_FIELD(MuteButton, _disableImage)};
    }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnClick();
    void SetSprite(bool isMute);
};

}  // namespace game
