#pragma once

#include "engine/core/Component.h"

namespace game {

// Wipes the player's progress and quits: the next launch starts as a first launch, with every
// stage but the first locked. The other stored values stay.
class ClearHistory : public engine::Component {
protected:
    void Start() override;

private:
    void OnClick();
};

}  // namespace game
