#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace game {

// A plain end-of-stage panel: its next button gives way to the picture and the script; its
// close button tells the subscriber, which decides what follows.
class TempClearUI : public engine::Component {
public:
    engine::Event<> OnClosedUI;
    engine::Ref<engine::GameObject> _nextButtonLayer;
    engine::Ref<engine::GameObject> _answerLayer;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::RichText> _text;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Button> _closeButton;

    static constexpr auto Fields() {
        return std::tuple{
            HM_FIELD(TempClearUI, _nextButtonLayer), HM_FIELD(TempClearUI, _answerLayer),
            HM_FIELD(TempClearUI, _image),           HM_FIELD(TempClearUI, _text),
            HM_FIELD(TempClearUI, _nextButton),      HM_FIELD(TempClearUI, _closeButton)};
    }

    void SetData(std::shared_ptr<engine::Sprite> showedSprite, std::string script);
    // Shows or hides the part with the next button.
    void SetActiveUI(bool active);

protected:
    void Awake() override;

private:
    void OnClickNextButton();
    void OnClickCloseButton();
};

}  // namespace game
