#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/Ingame/UI/ITalkUI.h"
#include "game/ScriptableData/TalkData.h"

namespace game {

// The full dialogue box: the speaker's portrait and name, the line, and a blinking cursor mark.
// Each new touch after a short guard shows the next line; after the last one the box closes and
// the callback given to StartTalk runs.
class VisualNovelTalkUI : public engine::Component, public ITalkUI {
public:
    engine::Ref<engine::GameObject> _layer;
    engine::Ref<engine::Image> _profileImage;
    engine::Ref<engine::RichText> _nameText;
    engine::Ref<engine::RichText> _descriptionText;
    std::vector<TalkData> _talkDatas;
    std::int32_t _currentTalkIndex = 0;
    // Time the box has been shown since it was created; never set back.
    float _cursorTimer = 0.0f;
    // Touches in the last frame in which the box was shown.
    std::int32_t _lastTouchCount = 0;
    // Shown time since the last accepted touch.
    float _touchDelay = 0.0f;
    std::function<void()> _onEnd;

    static constexpr auto Fields() {
        return std::tuple{
            HM_FIELD(VisualNovelTalkUI, _layer), HM_FIELD(VisualNovelTalkUI, _profileImage),
            HM_FIELD(VisualNovelTalkUI, _nameText), HM_FIELD(VisualNovelTalkUI, _descriptionText)};
    }

    void StartTalk(const std::vector<TalkData>& talkDatas, std::function<void()> OnEnd) override;
    void OpenUI() override;
    void CloseUI() override;

protected:
    void Update() override;

private:
    void TalkLogic(const TalkData& talkData);
    void NextTalk();
    void CursorAnimationHandler();
    void OnClickEventHandler();

    // Set when the box is shown with no line to show, so that the error is logged once.
    bool reportedNoLine_ = false;
};

}  // namespace game
