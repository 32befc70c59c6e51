#include "game/Ingame/UI/ShortTalkUI.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"

namespace game {
namespace {
constexpr float kSlideSeconds = 1.0f;
// The timer is a sum of per-frame durations in single precision, which falls a few units in
// the last place short of the true elapsed time (60 steps of 1/60 s sum to 0.9999997). A slide
// that has run its full second must end in that frame, so the end test allows that much.
constexpr float kTimerSlack = 1e-5f;
}  // namespace

void ShortTalkUI::OpenUI() {
    if (_layer) {
        _layer->SetActive(true);
    } else {
        engine::Log::Error("ShortTalkUI on \"" + gameObject().Path() +
                           "\": _layer is not set, nothing to show");
    }
    const float y = transform().position().y;
    StartMoving(y - _moveY, y);
    OnOpen.Raise();
}

void ShortTalkUI::CloseUI() {
    // A bubble is closed once: a second close in the frame of the first (a control and a touch
    // together) would tell the listeners twice.
    if (gameObject().destroyPending()) {
        return;
    }
    engine::Destroy(&gameObject());
    OnClose.Raise();
}

void ShortTalkUI::OnClick() {
    CloseUI();
}

void ShortTalkUI::SetData(const TalkData& talkData) {
    _talkData = talkData;
}

void ShortTalkUI::StartMoving(float startY, float stopY) {
    _moveStartY = startY;
    _moveStopY = stopY;
    _movingTimer = 0.0f;
    _isMoving = true;
}

void ShortTalkUI::Update() {
    if (_isMoving) {
        _movingTimer += engine::Time::deltaTime();
        if (_movingTimer >= kSlideSeconds - kTimerSlack) {
            // Not snapped: the bubble stays where the last frame of the slide put it.
            _isMoving = false;
            OnStopMoving.Raise();
            OnMoving.Clear();
            OnStopMoving.Clear();
            return;
        }
        const float t = std::clamp(_movingTimer, 0.0f, 1.0f);
        const float e = t * t;
        engine::Vector3 position = transform().position();
        position.y = _moveStartY + e * (_moveStopY - _moveStartY);
        transform().SetPosition(position);
        OnMoving.Raise(e);
    }
    if (engine::Input::touchCount() > 0) {
        CloseUI();
    }
}

void ShortTalkUI::StartTalk(const std::vector<TalkData>& talkDatas, std::function<void()> OnEnd) {
    if (talkDatas.empty()) {
        if (OnEnd) {
            OnEnd();
        }
        engine::Destroy(&gameObject());
        return;
    }
    SetData(talkDatas.front());
    ShortTalkUI* prev = this;
    for (std::size_t i = 1; i < talkDatas.size(); ++i) {
        ShortTalkUI* next = prev->GenerateTalkUI();
        if (next == nullptr) {
            // Logged by GenerateTalkUI; the chain ends with the bubbles made so far.
            break;
        }
        next->SetData(talkDatas[i]);
        engine::Ref<ShortTalkUI> opened(next);
        prev->OnClose.Subscribe([opened] {
            if (ShortTalkUI* bubble = opened.get()) {
                bubble->OpenUI();
            }
        });
        prev = next;
    }
    if (OnEnd) {
        prev->OnClose.Subscribe(std::move(OnEnd));
    }
    OpenUI();
}

ShortTalkUI* ShortTalkUI::GenerateTalkUI() {
    if (_talkUITemplate.empty()) {
        engine::Log::Error("ShortTalkUI on \"" + gameObject().Path() +
                           "\": _talkUITemplate is not set, so no further bubble can be made");
        return nullptr;
    }
    engine::GameObject* copy = _talkUITemplate.Instantiate(gameObject().parent());
    if (copy == nullptr) {
        return nullptr;
    }
    copy->transform().SetPosition(transform().position());
    auto* next = copy->GetComponent<ShortTalkUI>();
    if (next == nullptr) {
        engine::Log::Error("ShortTalkUI: the template \"" + _talkUITemplate.name() +
                           "\" has no ShortTalkUI on its root object");
        engine::Destroy(copy);
        return nullptr;
    }
    // A copy whose template leaves this field empty carries on the one it was made from, so
    // that a chain runs to its last line.
    if (next->_talkUITemplate.empty()) {
        next->_talkUITemplate = _talkUITemplate;
    }
    return next;
}

}  // namespace game
