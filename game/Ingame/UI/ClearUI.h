#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/Ingame/UI/PictureUI.h"
#include "game/ScriptableData/StageData.h"

namespace game {

// The clear screen: a close-up of the stage picture centred on the answer, the stage's clear
// script typed out keystroke by keystroke, and a next-stage button that works once the whole
// script has been shown and a short pause has passed. A new touch while typing shows the whole
// script at once.
class ClearUI : public engine::Component {
public:
    engine::Ref<PictureUI> _pictureUI;
    engine::Ref<engine::GameObject> _layer;
    engine::Ref<engine::Image> _answerImage;
    // The close-up's viewport; it carries a UISizer and holds _answerImage as its child.
    engine::Ref<engine::RectTransform> _answerImageLayer;
    engine::Ref<engine::Button> _nextStageButton;
    engine::Ref<engine::RichText> _scriptText;
    engine::Event<> OnOpen;
    engine::Event<> OnClose;

    // The cleared stage and its script in the current built-in language; before OpenUI.
    void SetData(std::shared_ptr<const StageData> stageData);
    void OpenUI();
    // Hides the screen and raises OnClose, whether or not the script has been shown.
    void CloseUI();

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(ClearUI, _pictureUI),       HM_FIELD(ClearUI, _layer),
                          HM_FIELD(ClearUI, _answerImage),     HM_FIELD(ClearUI, _answerImageLayer),
                          HM_FIELD(ClearUI, _nextStageButton), HM_FIELD(ClearUI, _scriptText)};
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void OnClickCloseButton();
    void StartOpenAnimation();
    engine::Routine OpenAnimation();
    // Sizes the close-up so that `showedScalePixelCount` picture pixels span the viewport's
    // width, and centres it on the answer as far as the picture's edges allow.
    void SetAnswerImagePosition(std::int32_t showedScalePixelCount);
    void SetScript(std::string text);

    std::string _clearMassage;
    bool _isClicked = false;
    std::int32_t _lastTouchCount = 0;
    bool _isShowedAllMessage = false;
    std::shared_ptr<const StageData> _stageData;
    // The frame in which the typing began. A touch first counted in it is the one whose click
    // opened this screen (a tap pressed and released within one frame), so it began before the
    // typing and does not skip it.
    std::optional<std::uint64_t> typingFrame_;
};

}  // namespace game
