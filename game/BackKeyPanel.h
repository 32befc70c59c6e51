#pragma once

namespace game {

// A panel that the back key closes before it leaves the screen, as a phone's back button
// closes the topmost dialog first. BackButtonHandler asks the panels of the screen, the one
// drawn on top first, and leaves the screen only when none of them was open.
class BackKeyPanel {
public:
    // Closes the panel if it is open, as its own close control would; true if it was open.
    virtual bool CloseOnBackKey() = 0;

protected:
    ~BackKeyPanel() = default;
};

}  // namespace game
