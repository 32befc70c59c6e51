#include "engine/assets/AudioRecorder.h"

#include <algorithm>

#include "engine/assets/AudioClip.h"
#include "engine/core/World.h"

namespace engine {
namespace {

double Now() {
    return World::HasCurrent() ? World::Current().time() : 0.0;
}

}  // namespace

void AudioRecorder::PlayMusic(ObjectId source, const AudioClip& clip, bool loop) {
    SourceState& state = StateOf(source);
    state.music = clip.name();
    Record({Now(), Kind::Music, source, clip.name(), loop, state.muted});
}

void AudioRecorder::StopMusic(ObjectId source) {
    SourceState& state = StateOf(source);
    state.music.clear();
    Record({Now(), Kind::Stop, source, {}, false, state.muted});
}

void AudioRecorder::PlayOneShot(ObjectId source, const AudioClip& clip) {
    const SourceState& state = StateOf(source);
    Record({Now(), Kind::OneShot, source, clip.name(), false, state.muted});
}

void AudioRecorder::SetMuted(ObjectId source, bool muted) {
    StateOf(source).muted = muted;
    Record({Now(), Kind::Mute, source, {}, false, muted});
}

void AudioRecorder::Clear() {
    entries_.clear();
    sources_.clear();
}

bool AudioRecorder::IsMuted(ObjectId source) const {
    const SourceState* state = FindState(source);
    return state != nullptr && state->muted;
}

std::string_view AudioRecorder::MusicOf(ObjectId source) const {
    const SourceState* state = FindState(source);
    return state != nullptr ? std::string_view(state->music) : std::string_view();
}

AudioRecorder::SourceState& AudioRecorder::StateOf(ObjectId source) {
    for (SourceState& state : sources_) {
        if (state.source == source) {
            return state;
        }
    }
    sources_.push_back({source, false, {}});
    return sources_.back();
}

const AudioRecorder::SourceState* AudioRecorder::FindState(ObjectId source) const {
    const auto it = std::find_if(sources_.begin(), sources_.end(),
                                 [&](const SourceState& s) { return s.source == source; });
    return it != sources_.end() ? &*it : nullptr;
}

void AudioRecorder::Record(Entry entry) {
    if (entries_.size() == kMaxEntries) {
        entries_.pop_front();
    }
    entries_.push_back(std::move(entry));
}

}  // namespace engine
