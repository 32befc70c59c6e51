#include "app/TranscriptAudioDevice.h"

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace app {
namespace {

std::uint64_t Key(engine::ObjectId id) {
    return (static_cast<std::uint64_t>(id.generation) << 32U) | id.index;
}

}  // namespace

TranscriptAudioDevice::TranscriptAudioDevice(Transcript& transcript)
    : transcript_(transcript), inner_(engine::AudioDevice::Current()) {
    engine::AudioDevice::SetCurrent(this);
}

TranscriptAudioDevice::~TranscriptAudioDevice() {
    if (&engine::AudioDevice::Current() == this) {
        engine::AudioDevice::SetCurrent(&inner_);
    }
}

std::string TranscriptAudioDevice::SourceName(engine::ObjectId source) {
    engine::Object* object = engine::Object::Resolve(source);
    if (auto* component = dynamic_cast<engine::Component*>(object)) {
        return "source=" + component->gameObject().name();
    }
    if (auto* gameObject = dynamic_cast<engine::GameObject*>(object)) {
        return "source=" + gameObject->name();
    }
    return "source=?";
}

std::string TranscriptAudioDevice::MutedMark(engine::ObjectId source) const {
    const auto it = muted_.find(Key(source));
    return it != muted_.end() && it->second ? "muted " : "";
}

void TranscriptAudioDevice::PlayMusic(engine::ObjectId source, const engine::AudioClip& clip,
                                      bool loop) {
    inner_.PlayMusic(source, clip, loop);
    transcript_.Write("sound", "music " + clip.name() + (loop ? " loop " : " once ") +
                                   MutedMark(source) + SourceName(source));
}

void TranscriptAudioDevice::StopMusic(engine::ObjectId source) {
    inner_.StopMusic(source);
    transcript_.Write("sound", "stop " + SourceName(source));
}

void TranscriptAudioDevice::PlayOneShot(engine::ObjectId source, const engine::AudioClip& clip) {
    inner_.PlayOneShot(source, clip);
    transcript_.Write("sound",
                      "oneshot " + clip.name() + " " + MutedMark(source) + SourceName(source));
}

void TranscriptAudioDevice::SetMuted(engine::ObjectId source, bool muted) {
    inner_.SetMuted(source, muted);
    muted_[Key(source)] = muted;
    transcript_.Write("sound",
                      std::string("mute ") + (muted ? "on " : "off ") + SourceName(source));
}

}  // namespace app
