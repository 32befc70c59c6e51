#pragma once

#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/assets/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// All sound of the game through one audio source: the music loops as the source's clip and
// effects play once over it, so one mute silences both. Lives on its own object "SoundManager"
// that survives screen changes; the mute is kept only while the app runs.
class SoundManager : public engine::Component {
public:
    // The current manager; creates it (and its object) on first use and again if it has been
    // destroyed.
    [[nodiscard]] static SoundManager& Instance();

    [[nodiscard]] bool Mute() const;
    void SetMute(bool mute);

    // Makes `clip` the music and starts it from the beginning.
    void SetBgm(std::shared_ptr<engine::AudioClip> clip);
    // Plays `clip` once over whatever plays; the music is neither changed nor stopped.
    void PlayEffectSound(const std::shared_ptr<engine::AudioClip>& clip);

protected:
    void Awake() override;

private:
    [[nodiscard]] engine::AudioSource* Source() const;
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace game
