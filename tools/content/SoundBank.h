#pragma once

#include <cstddef>
#include <span>

#include "tools/content/Random.h"

namespace content {

inline constexpr int kSampleRate = 22050;

// The mix. The music loops under everything at a low, even level; every effect plays over it
// once and must stand clearly above it. Two effects can sound at once (a button's click over
// the clear or fail sting), so the music's peak and two effects' peaks together stay under full
// scale and the mixer never clips. Levels are of the 16-bit files, where 1 is full scale.
//
// The music's RMS over the whole loop: -38 dBFS (its peak is then about 0.05).
inline constexpr float kMusicRms = 0.0126f;
// Every effect's peak (-7 dBFS).
inline constexpr float kEffectPeak = 0.45f;
// The music's peak and the two loudest effects' peaks together stay at or below this.
inline constexpr float kMixPeakLimit = 0.97f;

enum class SoundKind { Music, Effect };

// One synthesised sound: its resource name under Sounds/, its length in sample frames, whether
// it is the music or an effect, and the code that fills the samples (mono, -1..1).
struct SoundSpec {
    const char* name;
    int samples;
    SoundKind kind;
    void (*synth)(std::span<float> out, Random& random);
};

std::span<const SoundSpec> Sounds();

// How many samples are at or beyond full scale (or not numbers): each would be clipped when
// written, and the generator refuses a sound that has any.
[[nodiscard]] std::size_t FullScaleSamples(std::span<const float> samples);

}  // namespace content
