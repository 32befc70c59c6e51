#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AudioDevice.h"

namespace engine {

// An audio device that plays nothing and records what would have been heard, for tests and
// headless runs. It keeps the most recent kMaxEntries calls.
class AudioRecorder final : public AudioDevice {
public:
    static constexpr std::size_t kMaxEntries = 4096;

    enum class Kind { Music, Stop, OneShot, Mute };

    struct Entry {
        double time = 0.0;  // game time of the call (0 without a running World)
        Kind kind = Kind::Music;
        ObjectId source;
        std::string clip;    // empty for Stop and Mute
        bool loop = false;   // Music only
        bool muted = false;  // the source was muted at the time: the sound is silent
    };

    void PlayMusic(ObjectId source, const AudioClip& clip, bool loop) override;
    void StopMusic(ObjectId source) override;
    void PlayOneShot(ObjectId source, const AudioClip& clip) override;
    void SetMuted(ObjectId source, bool muted) override;

    [[nodiscard]] const std::deque<Entry>& entries() const { return entries_; }
    void Clear();

    [[nodiscard]] bool IsMuted(ObjectId source) const;
    // The music the source was last told to play and not stopped since (empty if none).
    [[nodiscard]] std::string_view MusicOf(ObjectId source) const;

private:
    struct SourceState {
        ObjectId source;
        bool muted = false;
        std::string music;
    };
    SourceState& StateOf(ObjectId source);
    [[nodiscard]] const SourceState* FindState(ObjectId source) const;
    void Record(Entry entry);

    std::deque<Entry> entries_;
    std::vector<SourceState> sources_;
};

}  // namespace engine
