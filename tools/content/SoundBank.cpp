#include "tools/content/SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace content {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kRate = kSampleRate;

constexpr int Samples(double seconds) {
    return static_cast<int>(seconds * kRate + 0.5);
}

// A sine at `frequency` Hz at sample n; phases are taken in double so that long tones stay
// exact, which the loop relies on.
float Sine(double frequency, int n) {
    const double cycles = frequency * static_cast<double>(n) / kRate;
    return static_cast<float>(std::sin(kTau * (cycles - std::floor(cycles))));
}

float Decay(int n, double seconds) {
    return static_cast<float>(std::exp(-static_cast<double>(n) / (seconds * kRate)));
}

// Uniform noise in -1..1.
float Noise(Random& random) {
    return random.Next01() * 2.0f - 1.0f;
}

// A bell-like tone: a fundamental and an inharmonic partial, decaying; added at `start`,
// wrapping past the end when `wrap` is set.
void AddBell(std::span<float> out, int start, double frequency, float gain, double decay,
             bool wrap) {
    const int length = std::min(Samples(decay * 6.0), static_cast<int>(out.size()));
    const int attack = Samples(0.004);
    for (int i = 0; i < length; ++i) {
        std::size_t at = static_cast<std::size_t>(start) + static_cast<std::size_t>(i);
        if (at >= out.size()) {
            if (!wrap) {
                break;
            }
            at %= out.size();
        }
        const float rise = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
        const float tone =
            Sine(frequency, i) + 0.35f * Sine(frequency * 2.76, i) * Decay(i, decay * 0.4);
        out[at] += gain * rise * Decay(i, decay) * tone;
    }
}

// Fades the first and last few milliseconds so a one-shot starts and ends on silence.
void Edges(std::span<float> out, double in, double release) {
    const auto a = static_cast<std::size_t>(Samples(in));
    const auto r = static_cast<std::size_t>(Samples(release));
    for (std::size_t i = 0; i < a && i < out.size(); ++i) {
        out[i] *= static_cast<float>(i) / static_cast<float>(a);
    }
    for (std::size_t i = 0; i < r && i < out.size(); ++i) {
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(r);
    }
}

void Normalise(std::span<float> out, float peak) {
    float highest = 0.0f;
    for (const float s : out) {
        highest = std::max(highest, std::abs(s));
    }
    if (highest > 0.0f) {
        for (float& s : out) {
            s *= peak / highest;
        }
    }
}

// Scales the sound to the given RMS over its whole length.
void NormaliseRms(std::span<float> out, float rms) {
    double sum = 0.0;
    for (const float s : out) {
        sum += static_cast<double>(s) * static_cast<double>(s);
    }
    if (sum > 0.0) {
        const auto gain = static_cast<float>(static_cast<double>(rms) /
                                             std::sqrt(sum / static_cast<double>(out.size())));
        for (float& s : out) {
            s *= gain;
        }
    }
}

// A one-pole low-pass run around the buffer as a ring: the first lap only settles the
// filter, so the output joins up where the buffer wraps.
void RingLowPass(std::span<float> out, float amount) {
    float state = 0.0f;
    for (const float s : out) {
        state += amount * (s - state);
    }
    for (float& s : out) {
        state += amount * (s - state);
        s = state;
    }
}

// The ambient loop: a low drone and a wind of filtered noise, both periodic over the loop's
// length, with sparse bell notes and echoes that wrap around the end. Every sine's frequency
// is a whole number of cycles over the 20 s, so the loop has no seam.
void Ambient(std::span<float> out, Random& random) {
    const auto n = static_cast<int>(out.size());
    const double loop = static_cast<double>(n) / kRate;
    auto periodic = [&](double hz) { return std::round(hz * loop) / loop; };
    std::vector<float> wind(out.size());
    for (float& s : wind) {
        s = Noise(random);
    }
    RingLowPass(wind, 0.02f);
    RingLowPass(wind, 0.05f);
    const double drone[] = {periodic(55.0), periodic(55.3), periodic(82.4), periodic(110.0),
                            periodic(116.5)};
    const float droneGain[] = {0.5f, 0.35f, 0.25f, 0.12f, 0.05f};
    for (int i = 0; i < n; ++i) {
        float s = 0.0f;
        for (std::size_t k = 0; k < 5; ++k) {
            s += droneGain[k] * Sine(drone[k], i);
        }
        // The drone breathes twice per loop and the wind swells once.
        s *= 0.75f + 0.25f * Sine(periodic(0.1), i);
        const float gust = 0.5f + 0.5f * Sine(periodic(0.05), i + n / 3);
        out[static_cast<std::size_t>(i)] =
            0.5f * s + 2.5f * gust * wind[static_cast<std::size_t>(i)];
    }
    // Sparse notes of an unresolved minor scale with a tritone in it.
    const double scale[] = {220.0, 261.63, 311.13, 329.63, 349.23, 440.0};
    const double times[] = {1.1, 3.9, 6.4, 9.2, 12.1, 14.6, 17.7};
    for (const double t : times) {
        const double pitch = scale[random.RangeInt(0, 5)];
        AddBell(out, Samples(t), pitch, 0.16f, 1.2, true);
    }
    // Echoes, read around the ring as well.
    const std::vector<float> dry(out.begin(), out.end());
    const auto delay = static_cast<std::size_t>(Samples(0.43));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t one = (i + out.size() - delay) % out.size();
        const std::size_t two = (i + out.size() - 2 * delay) % out.size();
        out[i] += 0.35f * dry[one] + 0.15f * dry[two];
    }
    NormaliseRms(out, kMusicRms);
}

// The tap on the picture: a dry tick.
void Touch(std::span<float> out, Random& random) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int n = static_cast<int>(i);
        out[i] = 0.7f * Sine(1900.0, n) * Decay(n, 0.012) + 0.5f * Sine(320.0, n) * Decay(n, 0.03) +
                 0.25f * Noise(random) * Decay(n, 0.006);
    }
    Edges(out, 0.001, 0.02);
    Normalise(out, kEffectPeak);
}

// A clear: four rising bell notes and a shimmer.
void Clear(std::span<float> out, Random& random) {
    const double notes[] = {440.0, 523.25, 659.26, 880.0};
    for (std::size_t k = 0; k < 4; ++k) {
        AddBell(out, Samples(0.11 * static_cast<double>(k)), notes[k], 0.5f, 0.35, false);
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int n = static_cast<int>(i);
        out[i] += 0.04f * Noise(random) * Sine(3.0, n) * Decay(n, 0.4);
    }
    Edges(out, 0.002, 0.15);
    Normalise(out, kEffectPeak);
}

// A fail: a falling low thud under a dissonant cluster.
void Fail(std::span<float> out, Random& random) {
    double phase = 0.0;
    float rumble = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int n = static_cast<int>(i);
        const double t = static_cast<double>(n) / kRate;
        phase += (45.0 + 50.0 * std::exp(-t * 6.0)) / kRate;
        const auto thud = static_cast<float>(std::sin(kTau * phase));
        rumble += 0.03f * (Noise(random) - rumble);
        const float cluster = Sine(110.0, n) + Sine(116.54, n) + 0.8f * Sine(155.56, n);
        out[i] = thud * Decay(n, 0.22) + 2.0f * rumble * Decay(n, 0.12) +
                 0.18f * cluster * Decay(n, 0.45);
    }
    Edges(out, 0.002, 0.2);
    Normalise(out, kEffectPeak);
}

// A menu button: a short wooden knock.
void ButtonClick(std::span<float> out, Random& random) {
    float body = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int n = static_cast<int>(i);
        body += 0.3f * (Noise(random) - body);
        out[i] = 0.6f * Sine(880.0, n) * Decay(n, 0.01) + 0.6f * body * Decay(n, 0.008) +
                 0.3f * Sine(220.0, n) * Decay(n, 0.02);
    }
    Edges(out, 0.001, 0.015);
    Normalise(out, kEffectPeak);
}

}  // namespace

std::span<const SoundSpec> Sounds() {
    static const std::array<SoundSpec, 5> kSounds{{
        {"AmbientLoop", Samples(20.0), SoundKind::Music, &Ambient},
        {"Touch", Samples(0.15), SoundKind::Effect, &Touch},
        {"Clear", Samples(1.0), SoundKind::Effect, &Clear},
        {"Fail", Samples(1.0), SoundKind::Effect, &Fail},
        {"ButtonClick", Samples(0.08), SoundKind::Effect, &ButtonClick},
    }};
    return kSounds;
}

std::size_t FullScaleSamples(std::span<const float> samples) {
    return static_cast<std::size_t>(std::count_if(samples.begin(), samples.end(), [](float s) {
        return !(std::abs(s) < 1.0f);  // NaN counts too
    }));
}

}  // namespace content
