#pragma once

#include <functional>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/layout/ObjectTemplate.h"
#include "engine/reflect/Field.h"
#include "game/Ingame/UI/ITalkUI.h"
#include "game/ScriptableData/TalkData.h"

namespace game {

// The small speech bubble of the stage screen. Opening it slides it up into its resting place
// over one second; any frame with a finger on the screen removes it, opened or not. A list of
// lines plays as a chain of bubbles, each opening when the one before it closes.
class ShortTalkUI : public engine::Component, public ITalkUI {
public:
    // Raised once when a slide ends.
    engine::Event<> OnStopMoving;
    // The eased progress of the slide (0 to 1), in every frame of a slide.
    engine::Event<float> OnMoving;
    // The bubble that a chain copies for each further line.
    engine::ObjectTemplate _talkUITemplate;
    // The visible part of the bubble.
    engine::Ref<engine::GameObject> _layer;
    // How far below its resting place a slide starts (world units).
    float _moveY = 0.0f;
    // The line given to this bubble; kept, not shown (what shows is the layout's content).
    TalkData _talkData;
    bool _isMoving = false;
    float _movingTimer = 0.0f;
    float _moveStartY = 0.0f;
    float _moveStopY = 0.0f;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(ShortTalkUI, _talkUITemplate), HM_FIELD(ShortTalkUI, _layer),
                          HM_FIELD(ShortTalkUI, _moveY)};
    }

    void StartTalk(const std::vector<TalkData>& talkDatas, std::function<void()> OnEnd) override;
    // Shows the layer and starts the slide from `_moveY` below the current position.
    void OpenUI() override;
    // Removes the bubble's object (gone at the end of the frame), then raises OnClose.
    void CloseUI() override;
    // For a control of the layout: the same as CloseUI.
    void OnClick();
    void SetData(const TalkData& talkData);

protected:
    void Update() override;

private:
    ShortTalkUI* GenerateTalkUI();
    void StartMoving(float startY, float stopY);
};

}  // namespace game
