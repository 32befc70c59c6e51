#pragma once

#include "engine/core/World.h"

namespace engine {

// The running frame's clock.
class Time {
public:
    [[nodiscard]] static float deltaTime() { return World::Current().deltaTime(); }
    [[nodiscard]] static float time() { return static_cast<float>(World::Current().time()); }
    [[nodiscard]] static double timeAsDouble() { return World::Current().time(); }
    [[nodiscard]] static std::uint64_t frameCount() { return World::Current().frameCount(); }
};

}  // namespace engine
