#pragma once

#include "engine/core/Object.h"

namespace engine {

class AudioClip;

// Where audio sources send their sound. Each source has at most one piece of music (its own
// clip) and any number of one-shots over it; starting music replaces the source's music.
// The headless build records the calls (AudioRecorder); the SDL backend plays them.
class AudioDevice {
public:
    AudioDevice() = default;
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    virtual void PlayMusic(ObjectId source, const AudioClip& clip, bool loop) = 0;
    virtual void StopMusic(ObjectId source) = 0;
    virtual void PlayOneShot(ObjectId source, const AudioClip& clip) = 0;
    // A muted source keeps playing silently.
    virtual void SetMuted(ObjectId source, bool muted) = 0;

    // The device in use: the one set last, else a process-wide AudioRecorder.
    [[nodiscard]] static AudioDevice& Current();
    // nullptr goes back to the default recorder. The device must outlive its use.
    static void SetCurrent(AudioDevice* device);
};

}  // namespace engine
