#pragma once

#include <memory>
#include <tuple>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

// The result banner: one layer in a clear look or a fail look with a next button, and a
// sparkle on a clear. The next button closes it (while clickEnable holds) and OnClose tells
// the stage flow to go on.
class ResultUI : public engine::Component {
public:
    engine::Event<> OnClose;
    engine::Ref<engine::GameObject> _layer;
    engine::Ref<engine::Image> _backGround;
    std::shared_ptr<engine::Sprite> _backGroundClearSprite;
    std::shared_ptr<engine::Sprite> _backGroundFailSprite;
    engine::Ref<engine::Image> _resultTextClearImage;
    engine::Ref<engine::Image> _resultTextFailImage;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Image> _nextButtonImage;
    std::shared_ptr<engine::Sprite> _buttonClearSprite;
    std::shared_ptr<engine::Sprite> _buttonFailSprite;
    engine::Ref<engine::GameObject> _sparkleAnimation;
    // The next button closes the banner only while this holds; the stage flow clears it for a
    // moment when it shows the centre banner (through SetClickEnable).
    bool clickEnable = true;

    // Sets clickEnable, and makes the next button pressable exactly while it holds, so that a
    // press that cannot close the banner gives neither a pressed look nor a click sound.
    void SetClickEnable(bool enable);

    // Shows the banner in the clear look (true) or the fail look (false).
    void OpenUI(bool isSuccess);
    // Asks for the bottom medium-rectangle banner, without waiting for it.
    void ShowBanner();
    // Hides the layer, then raises OnClose.
    void CloseUI();
    // The banner is on the screen: opened and not closed since.
    [[nodiscard]] bool isOpen() const { return _layer && _layer->activeSelf(); }

    static constexpr auto Fields() {
        using R = ResultUI;
        return std::tuple{HM_FIELD(R, _layer),
                          HM_FIELD(R, _backGround),
                          HM_FIELD(R, _backGroundClearSprite),
                          HM_FIELD(R, _backGroundFailSprite),
                          HM_FIELD(R, _resultTextClearImage),
                          HM_FIELD(R, _resultTextFailImage),
                          HM_FIELD(R, _nextButton),
                          HM_FIELD(R, _nextButtonImage),
                          HM_FIELD(R, _buttonClearSprite),
                          HM_FIELD(R, _buttonFailSprite),
                          HM_FIELD(R, _sparkleAnimation)};
    }

protected:
    void Awake() override;

private:
    void OnClickNextButton();
    void ReportMissing(const char* field) const;
};

}  // namespace game
