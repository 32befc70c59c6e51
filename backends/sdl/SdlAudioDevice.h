#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// Plays the audio sources' sound through SDL_mixer. Each source's music plays on a channel
// kept for music (looping when asked), and one-shots play over it on the free channels; a
// muted source's music and one-shots play on at volume zero. Clips are loaded from their file
// once and kept. Without an audio device (none present, or it cannot be opened) one warning is
// logged and nothing plays; the game goes on.
//
// Install it with AudioDevice::SetCurrent; it must outlive its use.
class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int kMusicChannels = 4;
    static constexpr int kOneShotChannels = 16;

    SdlAudioDevice();
    ~SdlAudioDevice() override;

    void PlayMusic(ObjectId source, const AudioClip& clip, bool loop) override;
    void StopMusic(ObjectId source) override;
    void PlayOneShot(ObjectId source, const AudioClip& clip) override;
    void SetMuted(ObjectId source, bool muted) override;

    [[nodiscard]] bool isOpen() const { return open_; }
    // The channel the source's music plays on, or -1 when it plays none.
    [[nodiscard]] int MusicChannel(ObjectId source) const;
    // The channels playing the source's one-shots now.
    [[nodiscard]] std::vector<int> OneShotChannels(ObjectId source) const;

private:
    struct Source {
        ObjectId id;
        int musicChannel = -1;
        bool muted = false;
    };

    Mix_Chunk* Load(const AudioClip& clip);
    Source& SourceOf(ObjectId id);
    [[nodiscard]] const Source* FindSource(ObjectId id) const;
    int FreeMusicChannel();
    [[nodiscard]] int VolumeOf(const Source& source) const;

    bool open_ = false;
    bool audioStarted_ = false;
    std::vector<Source> sources_;
    std::unordered_map<std::string, Mix_Chunk*> clips_;  // by file; null when it cannot load
    std::vector<ObjectId> channelOwner_;                 // the source of each channel's sound
};

}  // namespace engine
