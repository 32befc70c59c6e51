#include "web/HeldMusic.h"

#include <algorithm>

namespace web {

void HeldMusic::PlayMusic(engine::ObjectId source, const engine::AudioClip& clip, bool loop) {
    if (!holding_) {
        device_.PlayMusic(source, clip, loop);
        return;
    }
    // Starting music replaces the source's music, held or not.
    std::erase_if(held_, [&](const Held& h) { return h.source == source; });
    held_.push_back({source, clip, loop});
}

void HeldMusic::StopMusic(engine::ObjectId source) {
    std::erase_if(held_, [&](const Held& h) { return h.source == source; });
    device_.StopMusic(source);
}

void HeldMusic::PlayOneShot(engine::ObjectId source, const engine::AudioClip& clip) {
    device_.PlayOneShot(source, clip);
}

void HeldMusic::SetMuted(engine::ObjectId source, bool muted) {
    // The device keeps a source's muting for music that starts later.
    device_.SetMuted(source, muted);
}

void HeldMusic::Release() {
    if (!holding_) {
        return;
    }
    holding_ = false;
    std::vector<Held> held;
    held.swap(held_);
    for (const Held& h : held) {
        // A source gone meanwhile would leave its music playing with no one to stop it.
        if (engine::Object::Resolve(h.source) != nullptr) {
            device_.PlayMusic(h.source, h.clip, h.loop);
        }
    }
}

}  // namespace web
