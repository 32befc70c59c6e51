#include "engine/assets/AudioSource.h"

#include "engine/assets/AudioClip.h"
#include "engine/assets/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

double GameTime() {
    return World::HasCurrent() ? World::Current().time() : 0.0;
}

}  // namespace

void AudioSource::Play() {
    if (!CanPlay("Play")) {
        return;
    }
    SyncMute();
    if (!clip) {
        Stop();
        return;
    }
    AudioDevice::Current().PlayMusic(id(), *clip, loop);
    playing_ = true;
    playingLoop_ = loop;
    startTime_ = GameTime();
    playingLength_ = static_cast<double>(clip->length());
}

void AudioSource::Stop() {
    if (!playing_) {
        return;
    }
    playing_ = false;
    AudioDevice::Current().StopMusic(id());
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot) {
    if (!oneShot || !CanPlay("PlayOneShot")) {
        return;
    }
    SyncMute();
    AudioDevice::Current().PlayOneShot(id(), *oneShot);
}

void AudioSource::SetMute(bool muted) {
    mute = muted;
    SyncMute();
}

bool AudioSource::isPlaying() const {
    return playing_ && (playingLoop_ || GameTime() < startTime_ + playingLength_);
}

void AudioSource::Update() {
    SyncMute();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SyncMute() {
    if (mute != deviceMuted_) {
        deviceMuted_ = mute;
        AudioDevice::Current().SetMuted(id(), mute);
    }
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) {
        return true;
    }
    Log::Warning(std::string("AudioSource on \"") + gameObject().name() + "\": " + what +
                 " ignored, the source is disabled or its object is inactive");
    return false;
}

}  // namespace engine
