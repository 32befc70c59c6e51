#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"
#include "game/BackKeyPanel.h"

namespace game {

// Shows the settings layer on the open button and hides it on the close button; the layer
// starts as the layout has it.
// The back key closes the layer while it is open.
class SettingUI : public engine::Component, public BackKeyPanel {
public:
    engine::Ref<engine::GameObject> _settingUILayer;
    engine::Ref<engine::Button> _openButton;
    engine::Ref<engine::Button> _closeButton;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(SettingUI, _settingUILayer), HM_FIELD(SettingUI, _openButton),
                          HM_FIELD(SettingUI, _closeButton)};
    }

    bool CloseOnBackKey() override;

protected:
    void Awake() override;

private:
    void OnClickOpenButton();
    void OnClickCloseButton();
};

}  // namespace game
