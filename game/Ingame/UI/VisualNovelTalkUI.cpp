#include "game/Ingame/UI/VisualNovelTalkUI.h"

#include <string_view>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

namespace game {
namespace {
constexpr float kTouchGuardSeconds = 0.4f;
constexpr std::string_view kCursorMark = " \u25BC";
}  // namespace

void VisualNovelTalkUI::StartTalk(const std::vector<TalkData>& talkDatas,
                                  std::function<void()> OnEnd) {
    _onEnd = std::move(OnEnd);
    if (talkDatas.empty()) {
        if (_onEnd) {
            _onEnd();
        }
        return;
    }
    _talkDatas = talkDatas;
    _currentTalkIndex = 0;
    TalkLogic(_talkDatas.front());
    OpenUI();
}

void VisualNovelTalkUI::OpenUI() {
    if (_layer) {
        _layer->SetActive(true);
    }
    OnOpen.Raise();
}

void VisualNovelTalkUI::CloseUI() {
    if (_layer) {
        _layer->SetActive(false);
    }
    OnClose.Raise();
}

void VisualNovelTalkUI::TalkLogic(const TalkData& talkData) {
    if (!talkData.profileData) {
        engine::Log::Error("VisualNovelTalkUI on \"" + gameObject().Path() + "\": line " +
                           std::to_string(_currentTalkIndex) +
                           " has no profileData; its portrait and name are left empty");
    }
    if (_profileImage) {
        _profileImage->sprite = talkData.profileData ? talkData.profileData->sprite : nullptr;
    }
    if (_nameText) {
        _nameText->SetText(talkData.profileData ? talkData.profileData->characterName.ToString()
                                                : std::string());
    }
    if (_descriptionText) {
        _descriptionText->SetText(talkData.massage.ToString());
    }
}

void VisualNovelTalkUI::NextTalk() {
    if (_currentTalkIndex < static_cast<std::int32_t>(_talkDatas.size()) - 1) {
        ++_currentTalkIndex;
        TalkLogic(_talkDatas[static_cast<std::size_t>(_currentTalkIndex)]);
        return;
    }
    CloseUI();
    if (_onEnd) {
        _onEnd();
    }
}

void VisualNovelTalkUI::Update() {
    if (!_layer || !_layer->activeInHierarchy()) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    _cursorTimer += dt;
    _touchDelay += dt;
    CursorAnimationHandler();
    OnClickEventHandler();
}

void VisualNovelTalkUI::CursorAnimationHandler() {
    if (_currentTalkIndex < 0 ||
        _currentTalkIndex >= static_cast<std::int32_t>(_talkDatas.size())) {
        // Opened without a dialogue: there is no line to write.
        if (!reportedNoLine_) {
            reportedNoLine_ = true;
            engine::Log::Error("VisualNovelTalkUI on \"" + gameObject().Path() +
                               "\" is shown without a started dialogue; nothing to write");
        }
        return;
    }
    reportedNoLine_ = false;
    if (!_descriptionText) {
        return;
    }
    const std::string& message =
        _talkDatas[static_cast<std::size_t>(_currentTalkIndex)].massage.ToString();
    const bool cursorOn = static_cast<std::int64_t>(_cursorTimer) % 2 == 1;
    // The line is written every frame so that a locale change shows at once; the text is built
    // only when it differs, so an unchanged frame allocates nothing.
    const std::string& shown = _descriptionText->text();
    const bool same = cursorOn ? shown.size() == message.size() + kCursorMark.size() &&
                                     shown.starts_with(message) && shown.ends_with(kCursorMark)
                               : shown == message;
    if (same) {
        return;
    }
    std::string text;
    text.reserve(message.size() + kCursorMark.size());
    text.append(message);
    if (cursorOn) {
        text.append(kCursorMark);
    }
    _descriptionText->SetText(std::move(text));
}

void VisualNovelTalkUI::OnClickEventHandler() {
    const int touches = engine::Input::touchCount();
    if (_lastTouchCount == 0 && touches > 0 && _touchDelay > kTouchGuardSeconds) {
        _touchDelay = 0.0f;
        NextTalk();
    }
    _lastTouchCount = touches;
}

}  // namespace game
