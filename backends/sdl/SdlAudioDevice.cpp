#include "backends/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/assets/AudioClip.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kOneShotGroup = 1;

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: there is no audio device (") + SDL_GetError() + ")");
        return;
    }
    audioStarted_ = true;
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder; without OGG only OGG clips fail to load
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("No sound: the audio device cannot be opened (") + Mix_GetError() +
                     ")");
        return;
    }
    open_ = true;
    const int channels = Mix_AllocateChannels(kMusicChannels + kOneShotChannels);
    // The first channels carry music only; the rest form the one-shots' group.
    Mix_ReserveChannels(kMusicChannels);
    Mix_GroupChannels(kMusicChannels, channels - 1, kOneShotGroup);
    channelOwner_.assign(static_cast<std::size_t>(std::max(channels, 0)), ObjectId{});
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : clips_) {
            if (chunk != nullptr) {
                Mix_FreeChunk(chunk);
            }
        }
        Mix_CloseAudio();
    }
    if (audioStarted_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Chunk* SdlAudioDevice::Load(const AudioClip& clip) {
    const std::string file = clip.file().string();
    if (auto it = clips_.find(file); it != clips_.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = nullptr;
    if (file.empty()) {
        Log::Warning("Audio clip \"" + clip.name() + "\" has no sound file; it plays silence");
    } else {
        chunk = Mix_LoadWAV(file.c_str());
        if (chunk == nullptr) {
            Log::Warning("Audio clip \"" + clip.name() + "\": \"" + file +
                         "\" cannot be played: " + Mix_GetError());
        }
    }
    clips_.emplace(file, chunk);  // a file that fails is not tried again
    return chunk;
}

SdlAudioDevice::Source& SdlAudioDevice::SourceOf(ObjectId id) {
    for (Source& s : sources_) {
        if (s.id == id) {
            return s;
        }
    }
    // Forget sources that are gone and hold no channel.
    std::erase_if(sources_, [](const Source& s) {
        return Object::Resolve(s.id) == nullptr && s.musicChannel < 0;
    });
    sources_.push_back({id, -1, false});
    return sources_.back();
}

const SdlAudioDevice::Source* SdlAudioDevice::FindSource(ObjectId id) const {
    for (const Source& s : sources_) {
        if (s.id == id) {
            return &s;
        }
    }
    return nullptr;
}

int SdlAudioDevice::VolumeOf(const Source& source) const {
    return source.muted ? 0 : MIX_MAX_VOLUME;
}

int SdlAudioDevice::FreeMusicChannel() {
    for (int channel = 0; channel < kMusicChannels; ++channel) {
        const bool taken = std::any_of(sources_.begin(), sources_.end(),
                                       [&](const Source& s) { return s.musicChannel == channel; });
        if (!taken) {
            return channel;
        }
    }
    // Every music channel has a source: take one whose music has ended.
    for (Source& s : sources_) {
        if (s.musicChannel >= 0 && Mix_Playing(s.musicChannel) == 0) {
            const int channel = s.musicChannel;
            s.musicChannel = -1;
            return channel;
        }
    }
    return -1;
}

void SdlAudioDevice::PlayMusic(ObjectId source, const AudioClip& clip, bool loop) {
    if (!open_) {
        return;
    }
    Mix_Chunk* chunk = Load(clip);
    Source& s = SourceOf(source);
    if (s.musicChannel < 0) {
        s.musicChannel = FreeMusicChannel();
        if (s.musicChannel < 0) {
            Log::Warning("Music \"" + clip.name() + "\" not played: " +
                         std::to_string(kMusicChannels) + " pieces of music play already");
            return;
        }
    }
    Mix_HaltChannel(s.musicChannel);  // starting music replaces the source's music
    if (chunk == nullptr) {
        return;
    }
    Mix_Volume(s.musicChannel, VolumeOf(s));
    Mix_PlayChannel(s.musicChannel, chunk, loop ? -1 : 0);
}

void SdlAudioDevice::StopMusic(ObjectId source) {
    if (!open_) {
        return;
    }
    for (Source& s : sources_) {
        if (s.id == source && s.musicChannel >= 0) {
            Mix_HaltChannel(s.musicChannel);
            s.musicChannel = -1;
        }
    }
}

void SdlAudioDevice::PlayOneShot(ObjectId source, const AudioClip& clip) {
    if (!open_) {
        return;
    }
    Mix_Chunk* chunk = Load(clip);
    if (chunk == nullptr) {
        return;
    }
    const Source& s = SourceOf(source);
    // A channel keeps its volume from its last use: set the source's before it starts.
    const int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0) {
        return;  // every channel is busy: this one-shot is dropped
    }
    Mix_Volume(channel, VolumeOf(s));
    Mix_PlayChannel(channel, chunk, 0);
    if (static_cast<std::size_t>(channel) < channelOwner_.size()) {
        channelOwner_[static_cast<std::size_t>(channel)] = source;
    }
}

void SdlAudioDevice::SetMuted(ObjectId source, bool muted) {
    if (!open_) {
        return;
    }
    Source& s = SourceOf(source);
    s.muted = muted;
    if (s.musicChannel >= 0) {
        Mix_Volume(s.musicChannel, VolumeOf(s));
    }
    for (std::size_t channel = 0; channel < channelOwner_.size(); ++channel) {
        if (channelOwner_[channel] == source && static_cast<int>(channel) >= kMusicChannels) {
            Mix_Volume(static_cast<int>(channel), VolumeOf(s));
        }
    }
}

int SdlAudioDevice::MusicChannel(ObjectId source) const {
    const Source* s = FindSource(source);
    return s != nullptr && s->musicChannel >= 0 && Mix_Playing(s->musicChannel) != 0
               ? s->musicChannel
               : -1;
}

std::vector<int> SdlAudioDevice::OneShotChannels(ObjectId source) const {
    std::vector<int> out;
    for (std::size_t channel = 0; channel < channelOwner_.size(); ++channel) {
        const int c = static_cast<int>(channel);
        if (channelOwner_[channel] == source && c >= kMusicChannels && Mix_Playing(c) != 0) {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace engine
