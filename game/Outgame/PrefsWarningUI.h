#pragma once

#include <cstdint>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"
#include "game/BackKeyPanel.h"

namespace game {

// Tells the player that progress could not be saved: shows its screen's warning layer while
// changes of this run are only in memory (a write failed, or the store could not be opened),
// and hides it once they are saved or the player closes it. A closed warning stays closed on
// every screen until a new failure follows a time when everything was saved; so each screen's
// warning shows the same state. It waits a moment before showing, since a write that meets
// another copy's lock is usually saved on the next try.
// The back key closes a warning that shows, as its close button does.
class PrefsWarningUI : public engine::Component, public BackKeyPanel {
public:
    static constexpr double kShowAfterSeconds = 1.5;

    engine::Ref<engine::GameObject> _layer;
    engine::Ref<engine::Button> _closeButton;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(PrefsWarningUI, _layer), HM_FIELD(PrefsWarningUI, _closeButton)};
    }

    void OnClickCloseButton();
    bool CloseOnBackKey() override;

protected:
    void Awake() override;
    void Update() override;

private:
    // Kept for the run rather than the screen, so that a new screen shows what the last one
    // did: the store's episodes of trouble dismissed and seen, and when the last was seen.
    struct Shared;
    [[nodiscard]] static Shared& shared();
};

}  // namespace game
