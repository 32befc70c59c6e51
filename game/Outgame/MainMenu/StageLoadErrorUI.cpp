#include "game/Outgame/MainMenu/StageLoadErrorUI.h"

#include "engine/base/Log.h"
#include "game/Ingame/StagePreloader.h"

namespace game {

void StageLoadErrorUI::Start() {
    if (!StagePreloader::Instance().TakeFailureNotice()) {
        return;
    }
    if (_message && _downloadMessage) {
        const bool download = StagePreloader::Instance().failureWasDownload();
        _message->SetActive(!download);
        _downloadMessage->SetActive(download);
    }
    if (_layer) {
        _layer->SetActive(true);
    } else {
        engine::Log::Error("StageLoadErrorUI on \"" + gameObject().Path() +
                           "\": field _layer names nothing; the player is not told why");
    }
}

}  // namespace game
