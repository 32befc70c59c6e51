#pragma once

#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/RichText.h"

namespace game {

// The talk bubble's opening line, which changes with the chapter of the selected stage: the UI
// text "StageIntro1" opens the stages of chapter 1, "StageIntro2" those of chapter 2, and so on;
// a chapter without a line of its own gets `_fallbackKey`. Set once, when the bubble is built.
class StageIntroText : public engine::Component {
public:
    std::string _fallbackKey = "StageIntro";
    engine::Ref<engine::RichText> _targetText;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(StageIntroText, _fallbackKey),
                          HM_FIELD(StageIntroText, _targetText)};
    }

protected:
    void Awake() override;
};

}  // namespace game
