#pragma once

namespace engine {

class World;
struct InputState;

// What the frame loop needs of a platform: the input of the frame and its duration (step 1),
// and drawing (step 7).
class Backend {
public:
    virtual ~Backend() = default;
    // Fills `input` for this frame and returns the frame's duration in seconds.
    virtual double BeginFrame(InputState& input) = 0;
    virtual void Draw(World& world) = 0;
};

}  // namespace engine
