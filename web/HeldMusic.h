#pragma once

#include <optional>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/AudioDevice.h"

namespace web {

// The page's audio device: passes everything to the SDL device, except that music started
// before the first frame is held and started once the frame has been drawn (Release). Starting
// music decodes its whole clip, which for the menu's music is a long task of the page's thread
// in front of the first frame; and a page can play no sound before the player's first touch or
// key, so the music still starts from its beginning when the player first hears it.
class HeldMusic final : public engine::AudioDevice {
public:
    explicit HeldMusic(engine::AudioDevice& device) : device_(device) {}

    void PlayMusic(engine::ObjectId source, const engine::AudioClip& clip, bool loop) override;
    void StopMusic(engine::ObjectId source) override;
    void PlayOneShot(engine::ObjectId source, const engine::AudioClip& clip) override;
    void SetMuted(engine::ObjectId source, bool muted) override;

    // Starts the music held so far, in the order it was asked for, and holds none from now on.
    void Release();
    [[nodiscard]] bool holding() const { return holding_; }
    // The music waiting for Release (one per source: a later start replaces an earlier one).
    [[nodiscard]] std::size_t heldCount() const { return held_.size(); }

private:
    struct Held {
        engine::ObjectId source;
        engine::AudioClip clip;
        bool loop = false;
    };

    engine::AudioDevice& device_;
    bool holding_ = true;
    std::vector<Held> held_;
};

}  // namespace web
