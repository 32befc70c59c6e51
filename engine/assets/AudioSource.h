#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays its clip (the music of this source) and one-shots over it through the current
// AudioDevice. A source that is disabled, or whose object is deactivated, stops its music.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;  // read when Play starts the clip
    // A muted source plays silently. The device hears a change at the next Play, PlayOneShot
    // or Update; SetMute tells it at once.
    bool mute = false;

    // Plays `clip` from the start, replacing what this source's music was. Without a clip
    // the music only stops.
    void Play();
    void Stop();
    // Plays `oneShot` once over whatever this source plays; `clip` and the music are unchanged.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot);
    void SetMute(bool muted);

    // Whether the music started by Play is still playing (a one-shot does not count): a
    // looping clip until Stop, else until its length of game time has passed.
    [[nodiscard]] bool isPlaying() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void SyncMute();
    bool CanPlay(const char* what) const;

    bool playing_ = false;
    bool playingLoop_ = false;
    double startTime_ = 0.0;
    double playingLength_ = 0.0;
    bool deviceMuted_ = false;
};

}  // namespace engine
