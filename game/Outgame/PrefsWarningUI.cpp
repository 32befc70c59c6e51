#include "game/Outgame/PrefsWarningUI.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"

namespace game {

std::uint32_t PrefsWarningUI::dismissedEpisode_ = 0;
std::uint32_t PrefsWarningUI::seenEpisode_ = 0;
double PrefsWarningUI::seenAt_ = 0.0;
const bool PrefsWarningUI::registered_ = PrefsWarningUI::RegisterReset();

bool PrefsWarningUI::RegisterReset() {
    engine::StaticState::OnReset([] {
        dismissedEpisode_ = 0;
        seenEpisode_ = 0;
        seenAt_ = 0.0;
    });
    return true;
}

void PrefsWarningUI::Awake() {
    if (!_layer) {
        engine::Log::Error("PrefsWarningUI on \"" + gameObject().Path() +
                           "\": field _layer names nothing");
    }
    if (_closeButton) {
        _closeButton->onClick.Subscribe([this] { OnClickCloseButton(); });
    }
}

void PrefsWarningUI::Update() {
    if (!_layer) {
        return;
    }
    const std::uint32_t episode = engine::PlayerPrefs::UnsavedEpisode();
    const double now = engine::Time::timeAsDouble();
    if (episode != 0 && episode != seenEpisode_) {
        seenEpisode_ = episode;
        seenAt_ = now;
    }
    const bool show =
        episode != 0 && episode != dismissedEpisode_ && now - seenAt_ >= kShowAfterSeconds;
    if (_layer->activeSelf() != show) {
        _layer->SetActive(show);
    }
}

void PrefsWarningUI::OnClickCloseButton() {
    dismissedEpisode_ = engine::PlayerPrefs::UnsavedEpisode();
    if (_layer) {
        _layer->SetActive(false);
    }
}

bool PrefsWarningUI::CloseOnBackKey() {
    if (!_layer || !_layer->activeInHierarchy()) {
        return false;
    }
    OnClickCloseButton();
    return true;
}

}  // namespace game
