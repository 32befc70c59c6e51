#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "game/ScriptableData/TalkData.h"

namespace game {

// A view that plays dialogue lines: the short talk bubble and the dialogue box.
class ITalkUI {
public:
    virtual ~ITalkUI();

    // Raised when the view has opened.
    engine::Event<> OnOpen;
    // Raised when the view closes.
    engine::Event<> OnClose;

    // Plays the lines in order, then calls `OnEnd` (which may be empty).
    virtual void StartTalk(const std::vector<TalkData>& talkDatas, std::function<void()> OnEnd) = 0;
    virtual void OpenUI() = 0;
    virtual void CloseUI() = 0;
};

}  // namespace game
