#pragma once

namespace engine {

// Whether a texture still decoding on the worker waits for its decode when it is asked about
// (Texture2D::pending). Reading its pixels waits under every policy. A launch sets one
// (RuntimeOptions::decodes); the end of the launch returns to WaitAlways.
enum class DecodePolicy {
    // Every question waits: what a run does never depends on the worker's speed, so that a
    // seed's transcript is the same on every machine (headless runs, tests, benchmarks, the
    // browser).
    WaitAlways,
    // The first frame shows its screen whole: from the end of the launch's start to the end of
    // its first frame, questions wait; after that none does, and a picture shows once it is
    // whole (the window).
    WaitFirstFrame,
    // No question waits (tests of the worker, and of what the window does after its first
    // frame).
    WaitNever,
};

}  // namespace engine
