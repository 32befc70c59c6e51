#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/Ingame/UI/UISizer.h"

namespace game {

// Feeds the sizer on its object with the aspect of the sprite its image shows, every frame, so
// that the title keeps the shape of whatever picture it holds.
class TitleUISizeController : public engine::Component {
public:
    engine::Ref<engine::Image> image;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<UISizer> _uiSizer;
    bool reportedMissing_ = false;
};

}  // namespace game
