#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AnimationClip;

// Plays its clip from the moment it is enabled, on game time scaled by `speed`. A clip that does
// not loop holds at its end; a looping one starts over.
class Animator : public Component {
public:
    std::shared_ptr<AnimationClip> clip;
    bool loop = false;
    // Clip seconds per second of game time: 0.5 plays a clip over twice its length. A speed that
    // is not a positive number holds the clip where it is.
    float speed = 1.0f;

    // Restarts the clip.
    void Play() { elapsed_ = 0.0; }

    // The position in the clip, in seconds: 0..length (without a clip, the clip time since Play).
    [[nodiscard]] float time() const;
    // time / length: 0..1, starting over at 1 when looping. A clip of no length reads as
    // ended (1), or 0 when looping.
    [[nodiscard]] float normalizedTime() const;
    // False once a clip that does not loop has reached its end (and without a clip).
    [[nodiscard]] bool isPlaying() const;

protected:
    void OnEnable() override { Play(); }
    void Update() override;

private:
    double elapsed_ = 0.0;  // clip time since Play; double so that long loops keep precision
};

}  // namespace engine
