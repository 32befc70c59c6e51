#pragma once

#include <memory>
#include <string>

namespace engine {

// How an animation looks when drawn: it scales and fades its object over its length.
enum class AnimationLook { None, Pulse, Burst, Sparkle };

// An animation: its length in seconds and the look the renderer gives it.
class AnimationClip {
public:
    AnimationClip(std::string name, float length, AnimationLook look = AnimationLook::None)
        : name_(std::move(name)), length_(length), look_(look) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] float length() const { return length_; }
    [[nodiscard]] AnimationLook look() const { return look_; }

private:
    std::string name_;
    float length_;
    AnimationLook look_;
};

}  // namespace engine
