#include "game/Ingame/UI/StageLoadingUI.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/Ingame/GameManager.h"
#include "game/Ingame/StagePreloader.h"

namespace game {

void StageLoadingUI::Start() {
    if (_layer) {
        _layer->SetActive(false);
    }
}

void StageLoadingUI::Update() {
    if (done_) {
        return;
    }
    if (StagePreloader::Instance().Ready(GameManager::Instance().selectedStageIndex)) {
        done_ = true;
        if (_layer) {
            _layer->SetActive(false);
        }
        return;
    }
    waited_ += engine::Time::deltaTime();
    // A short wait (a decode on the worker) passes without a flash of the layer.
    if (waited_ < _delay || !_layer) {
        return;
    }
    _layer->SetActive(true);
    if (_pulse) {
        constexpr float kPeriod = 1.6f;
        const float phase = std::fmod(waited_ - _delay, kPeriod) / kPeriod;
        _pulse->color.a = 0.45f + 0.55f * (0.5f - 0.5f * std::cos(phase * 6.2831853f));
    }
}

}  // namespace game
