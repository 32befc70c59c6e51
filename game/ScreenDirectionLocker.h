#pragma once

#include "engine/core/Component.h"

namespace game {

// Placed on screens by the layout; it has no behaviour of its own.
class ScreenDirectionLocker : public engine::Component {};

}  // namespace game
