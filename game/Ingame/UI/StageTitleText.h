#pragma once

#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/RichText.h"

namespace game {

// The stage screen's title: the selected stage's chapter, its number within the chapter and its
// name, in the player's language, set once when the screen is built. The UI text `_formatKey`
// gives the wording, with "{chapter}", "{number}" and "{name}" where they go.
class StageTitleText : public engine::Component {
public:
    std::string _formatKey = "StageTitle";
    engine::Ref<engine::RichText> _targetText;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(StageTitleText, _formatKey),
                          HM_FIELD(StageTitleText, _targetText)};
    }

protected:
    void Awake() override;
};

}  // namespace game
