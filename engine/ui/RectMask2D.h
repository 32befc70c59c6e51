#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips everything below its object to its object's rect: renderers draw nothing outside it and
// pointer presses outside it do not reach the objects below (the viewport of a scroll view).
class RectMask2D : public Component {};

}  // namespace engine
