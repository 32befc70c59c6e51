#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "game/Ingame/UI/VisualNovelTalkUI.h"
#include "game/ScriptableData/ProfileData.h"
#include "game/ScriptableData/TalkData.h"

namespace game {

// The short closing of a chapter, played in the dialogue box between the clear screen of the
// chapter's last stage and the next chapter's first stage. Its lines are the UI texts
// "ChapterClosing<chapter>_1", "_2", ... (as many as follow one another), spoken by `_speaker`.
class ChapterClosingUI : public engine::Component {
public:
    engine::Ref<VisualNovelTalkUI> _talkUI;
    std::shared_ptr<ProfileData> _speaker;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(ChapterClosingUI, _talkUI),
                          HM_FIELD(ChapterClosingUI, _speaker)};
    }

    // Plays the closing of `chapter` (1-based) and calls `onEnd` after its last line. False, and
    // `onEnd` not called, when there is no closing to play (no lines, or no dialogue box).
    bool Play(std::int32_t chapter, std::function<void()> onEnd);

    // The closing's lines for `chapter` in the current built-in language, in order.
    [[nodiscard]] static std::vector<TalkData> Lines(std::int32_t chapter,
                                                     const std::shared_ptr<ProfileData>& speaker);

protected:
    void Awake() override;
};

}  // namespace game
