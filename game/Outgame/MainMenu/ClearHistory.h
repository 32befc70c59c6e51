#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"
#include "game/BackKeyPanel.h"

namespace game {

// Wipes the player's progress and quits: the next launch starts as a first launch, with every
// stage but the first locked. The other stored values stay.
//
// Nothing is wiped on the first press: the button opens a confirmation (`_confirmLayer`),
// whose confirm button wipes and whose cancel button, like the back key, closes it with
// nothing changed. Without a confirmation in the layout the button does nothing (and says so),
// since a wipe cannot be taken back.
class ClearHistory : public engine::Component, public BackKeyPanel {
public:
    engine::Ref<engine::GameObject> _confirmLayer;
    engine::Ref<engine::Button> _confirmButton;
    engine::Ref<engine::Button> _cancelButton;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(ClearHistory, _confirmLayer),
                          HM_FIELD(ClearHistory, _confirmButton),
                          HM_FIELD(ClearHistory, _cancelButton)};
    }

    bool CloseOnBackKey() override;

protected:
    void Start() override;

private:
    // The reset button: asks first.
    void OnClick();
    // The confirmation's confirm button: the wipe.
    void OnClickConfirmButton();
    void OnClickCancelButton();
};

}  // namespace game
