#pragma once

#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/reflect/Field.h"

namespace game {

// The phone's back key: closes the topmost open panel of the game (a BackKeyPanel: settings, a
// question, a warning) if there is one; otherwise quits the app when `_sceneName` is exactly
// "quit", and opens the screen of that name else (an empty or unknown name goes to the screen
// loader, which reports it).
class BackButtonHandler : public engine::Component {
public:
    std::string _sceneName;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(BackButtonHandler, _sceneName)}; }

protected:
    void Update() override;

private:
    // Closes the open panel created last (drawn over the others); false when none is open.
    static bool CloseTopmostPanel();
    void Escape();
};

}  // namespace game
