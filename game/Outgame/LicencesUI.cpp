#include "game/Outgame/LicencesUI.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Log.h"
#include "game/Ingame/GameManager.h"

namespace game {

std::string LicencesUI::Summary(std::string_view notices) {
    std::string_view summary = notices;
    std::size_t at = 0;
    while (at <= notices.size()) {
        const std::size_t end = std::min(notices.find('\n', at), notices.size());
        std::string_view line = notices.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line == kSummaryEnd) {
            summary = notices.substr(0, at);
            break;
        }
        at = end + 1;
    }
    while (!summary.empty() && (summary.back() == '\n' || summary.back() == '\r')) {
        summary.remove_suffix(1);
    }
    return std::string(summary);
}

void LicencesUI::Awake() {
    const auto missing = [this](const char* field) {
        engine::Log::Error("LicencesUI on \"" + gameObject().Path() + "\": field " + field +
                           " names nothing");
    };
    if (!_licencesLayer) {
        missing("_licencesLayer");
    }
    if (!_listText) {
        missing("_listText");
    }
    if (_openButton) {
        _openButton->onClick.Subscribe([this] { OnClickOpenButton(); });
    } else {
        missing("_openButton");
    }
    if (_closeButton) {
        _closeButton->onClick.Subscribe([this] { OnClickCloseButton(); });
    } else {
        missing("_closeButton");
    }
}

void LicencesUI::OnClickOpenButton() {
    if (!filled_) {
        FillList();
    }
    if (_licencesLayer) {
        _licencesLayer->SetActive(true);
    }
}

void LicencesUI::OnClickCloseButton() {
    if (_licencesLayer) {
        _licencesLayer->SetActive(false);
    }
}

bool LicencesUI::CloseOnBackKey() {
    if (!_licencesLayer || !_licencesLayer->activeInHierarchy()) {
        return false;
    }
    OnClickCloseButton();
    return true;
}

void LicencesUI::FillList() {
    if (!_listText) {
        return;
    }
    filled_ = true;
    std::string text;
    if (const auto notices = engine::Resources::Load<engine::TextAsset>(_noticesName)) {
        text = Summary(notices->text());
    }
    if (text.empty()) {
        engine::Log::Warning("LicencesUI: the notices \"" + _noticesName +
                             "\" are missing or empty in this content; the licences panel says so");
        text = GameManager::Instance().uiLocalization.GetStringByKey("LicencesMissing").ToString();
    }
    _listText->SetText(std::move(text));
    // The text's height follows its wrapped lines; the content around it grows with it so that
    // the scroll view can reach its end.
    engine::RectTransform* rect = _listText->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const float height = _listText->Layout().height();
    rect->sizeDelta.y = height;
    rect->anchoredPosition.y = -_padding;
    if (_content) {
        _content->sizeDelta.y = height + 2.0f * _padding;
        _content->anchoredPosition.y = 0.0f;
    }
}

}  // namespace game
