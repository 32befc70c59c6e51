#include "game/Outgame/ShareButton.h"

#include "engine/base/Log.h"
#include "engine/base/RunState.h"
#include "game/GameSettings.h"
#include "game/Outgame/OwnButton.h"
#include "services/ServiceHub.h"

namespace game {
namespace {
constexpr const char* kAppName = "Hollowmere";
}  // namespace

namespace {
struct ShareState {
    std::optional<services::ShareRequest> request;
};
}  // namespace

std::optional<services::ShareRequest>& ShareButton::_sharedata() {
    return engine::RunState::Get<ShareState>().request;
}

std::optional<std::string> ShareButton::URL() {
    const std::string& link = GameSettings::Get().storeLink;
    if (link.empty()) {
        // Loaded settings always hold a link, so the settings were not loaded at start-up.
        engine::Log::Error(
            "There is no store link to share: settings.json (field \"storeLink\") was not loaded");
        return std::nullopt;
    }
    return link;
}

bool ShareButton::ShareDataInit() {
    std::optional<std::string> link = URL();
    if (!link) {
        return false;
    }
    _sharedata() = services::ShareRequest{kAppName, std::move(*link), kAppName};
    return true;
}

void ShareButton::Awake() {
    if (auto* button = OwnButton(*this)) {
        button->onClick.Subscribe([this] { OnClick(); });
    }
}

void ShareButton::OnClick() {
    if (!_sharedata() && !ShareDataInit()) {
        return;  // nothing to share; the next press tries again
    }
    services::ServiceHub::ShareSheet().Share(*_sharedata());
}

}  // namespace game
