#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"

namespace game {

// A plain fail panel: retry opens the stage screen again as a first entry (with its talk
// bubble); the menu button leaves for the menu.
class TempFailUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> _layer;
    engine::Ref<engine::Button> _retryButton;
    engine::Ref<engine::Button> _menuButton;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(TempFailUI, _layer), HM_FIELD(TempFailUI, _retryButton),
                          HM_FIELD(TempFailUI, _menuButton)};
    }

    // Shows or hides the whole panel.
    void SetActiveUI(bool active);

protected:
    void Awake() override;

private:
    void Retry();
    void BackToMenu();
};

}  // namespace game
