#pragma once

#include <cstdint>
#include <memory>
#include <tuple>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace game {

// One stage of the record list: cleared (name shown, replayable), next (the stage after the
// last cleared one, playable, name hidden) or locked. A press on a playable button selects its
// stage and opens the stage screen.
class RecordButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::RichText> _text;
    engine::Ref<engine::Image> _lockImage;
    std::shared_ptr<engine::Sprite> _lockSprite;
    std::shared_ptr<engine::Sprite> _unlockSprite;
    std::shared_ptr<engine::Sprite> _clearedSprite;
    engine::Color _enableLockColor = engine::Color::White();
    engine::Color _disableLockColor = engine::Color::White();
    engine::Ref<engine::Image> _buttonImage;
    engine::Color _enableButtonColor = engine::Color::White();
    engine::Color _disableButtonColor = engine::Color::White();
    std::int32_t _stageIndex = 0;

    // Binds the button to a stage and sets its label, icon, tints and pressability from the
    // progress stored now.
    void SetData(std::int32_t stageIndex);
    // Whether the button can be pressed; nothing else changes.
    void SetActive(bool active);

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(RecordButton, _button),
                          HM_FIELD(RecordButton, _text),
                          HM_FIELD(RecordButton, _lockImage),
                          HM_FIELD(RecordButton, _lockSprite),
                          HM_FIELD(RecordButton, _unlockSprite),
                          HM_FIELD(RecordButton, _clearedSprite),
                          HM_FIELD(RecordButton, _enableLockColor),
                          HM_FIELD(RecordButton, _disableLockColor),
                          HM_FIELD(RecordButton, _buttonImage),
                          HM_FIELD(RecordButton, _enableButtonColor),
                          HM_FIELD(RecordButton, _disableButtonColor),
                          HM_FIELD(RecordButton, _stageIndex)};
    }

protected:
    void Awake() override;

private:
    void OnClick();
};

}  // namespace game
