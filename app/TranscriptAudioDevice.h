#pragma once

#include <map>
#include <string>

#include "app/Transcript.h"
#include "engine/assets/AudioDevice.h"

namespace app {

// Passes every call on to the audio device that was current when it was installed and writes
// a "sound" line for it:
//   sound music CLIP loop|once [muted] source=OBJECT
//   sound stop source=OBJECT
//   sound oneshot CLIP [muted] source=OBJECT
//   sound mute on|off source=OBJECT
// OBJECT is the name of the audio source's object; "muted" marks a sound played silently.
// Installs itself for its lifetime.
class TranscriptAudioDevice final : public engine::AudioDevice {
public:
    explicit TranscriptAudioDevice(Transcript& transcript);
    ~TranscriptAudioDevice() override;

    void PlayMusic(engine::ObjectId source, const engine::AudioClip& clip, bool loop) override;
    void StopMusic(engine::ObjectId source) override;
    void PlayOneShot(engine::ObjectId source, const engine::AudioClip& clip) override;
    void SetMuted(engine::ObjectId source, bool muted) override;

private:
    [[nodiscard]] static std::string SourceName(engine::ObjectId source);
    [[nodiscard]] std::string MutedMark(engine::ObjectId source) const;

    Transcript& transcript_;
    engine::AudioDevice& inner_;
    std::map<std::uint64_t, bool> muted_;
};

}  // namespace app
