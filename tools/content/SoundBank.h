#pragma once

#include <span>

#include "tools/content/Random.h"

namespace content {

inline constexpr int kSampleRate = 22050;

// One synthesised sound: its resource name under Sounds/, its length in sample frames and the
// code that fills the samples (mono, -1..1).
struct SoundSpec {
    const char* name;
    int samples;
    void (*synth)(std::span<float> out, Random& random);
};

std::span<const SoundSpec> Sounds();

}  // namespace content
