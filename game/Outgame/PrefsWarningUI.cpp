#include "game/Outgame/PrefsWarningUI.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/RunState.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"

namespace game {

struct PrefsWarningUI::Shared {
    std::uint32_t dismissedEpisode = 0;
    std::uint32_t seenEpisode = 0;
    double seenAt = 0.0;
};

PrefsWarningUI::Shared& PrefsWarningUI::shared() {
    return engine::RunState::Get<Shared>();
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
    if (episode != 0 && episode != shared().seenEpisode) {
        shared().seenEpisode = episode;
        shared().seenAt = now;
    }
    const bool show = episode != 0 && episode != shared().dismissedEpisode &&
                      now - shared().seenAt >= kShowAfterSeconds;
    if (_layer->activeSelf() != show) {
        _layer->SetActive(show);
    }
}

void PrefsWarningUI::OnClickCloseButton() {
    shared().dismissedEpisode = engine::PlayerPrefs::UnsavedEpisode();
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
