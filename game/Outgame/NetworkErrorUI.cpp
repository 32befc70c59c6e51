#include "game/Outgame/NetworkErrorUI.h"

#include "engine/core/GameObject.h"
#include "game/Managers/NetworkErrorHandler.h"

namespace game {

void NetworkErrorUI::Awake() {
    token_ =
        NetworkErrorHandler::Instance().OnDisconnectInternet.Subscribe([this] { OnDisconnect(); });
}

void NetworkErrorUI::OnDestroy() {
    // The handler outlives every screen; if it is gone (the app is closing) there is nothing to
    // leave.
    if (NetworkErrorHandler::Exists()) {
        NetworkErrorHandler::Instance().OnDisconnectInternet.Unsubscribe(token_);
    }
}

void NetworkErrorUI::OnDisconnect() {
    if (_layer) {
        _layer->SetActive(true);
    }
}

}  // namespace game
