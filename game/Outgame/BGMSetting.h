#pragma once

#include <memory>
#include <tuple>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/reflect/Field.h"

namespace game {

// Starts the background music once per run of the app: the first screen that carries one
// starts its clip, and every later one (with the same clip or another) leaves the music alone.
class BGMSetting : public engine::Component {
public:
    // Whether this run's music has started.
    [[nodiscard]] static bool& isPlayingBGM();
    std::shared_ptr<engine::AudioClip> _bgmClip;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(BGMSetting, _bgmClip)}; }

protected:
    void Start() override;
};

}  // namespace game
