#include "engine/assets/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AnimationClip.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::Update() {
    if (std::isfinite(speed) && speed > 0.0f) {
        elapsed_ += static_cast<double>(Time::deltaTime()) * static_cast<double>(speed);
    }
}

float Animator::time() const {
    if (!clip) {
        return static_cast<float>(elapsed_);
    }
    const auto length = static_cast<double>(clip->length());
    if (length <= 0.0) {
        return 0.0f;
    }
    return static_cast<float>(loop ? std::fmod(elapsed_, length) : std::min(elapsed_, length));
}

float Animator::normalizedTime() const {
    if (!clip) {
        return 0.0f;
    }
    const auto length = static_cast<double>(clip->length());
    if (length <= 0.0) {
        return loop ? 0.0f : 1.0f;
    }
    const double position = loop ? std::fmod(elapsed_, length) : std::min(elapsed_, length);
    return static_cast<float>(position / length);
}

bool Animator::isPlaying() const {
    if (!clip) {
        return false;
    }
    return loop || elapsed_ < static_cast<double>(clip->length());
}

}  // namespace engine
