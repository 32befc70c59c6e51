#include "game/Outgame/MainMenu/ClearHistory.h"

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Outgame/OwnButton.h"
#include "services/ServiceHub.h"

namespace game {

void ClearHistory::Start() {
    if (auto* button = OwnButton(*this)) {
        button->onClick.Subscribe([this] { OnClick(); });
    }
}

void ClearHistory::OnClick() {
    // The store commits each write at once, so the flag is durable before the app ends.
    engine::PlayerPrefs::SetInt("IsFirstPlay", 0);
    services::ServiceHub::BannerAdSdk().ResetConsentInformation();
    engine::Application::Quit();
}

HM_REGISTER_COMPONENT(ClearHistory);

}  // namespace game
