#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "backends/sdl/Letterbox.h"
#include "engine/core/InputState.h"

// Declared only, so that the game's side can hold the backend without SDL's headers.
union SDL_Event;

namespace engine {

// Turns SDL's mouse and touch events into the engine's one-pointer input. The mouse is one
// touch: a press inside the game area holds it (touch count 1) and is a pointer press (with
// SDL's click count), its release a pointer release wherever it happens. Real touches count
// every finger that is down; the latest finger to go down inside the game area drives the
// pointer, and a finger already driving it when another goes down has its press cancelled (it
// clicks nothing when it lifts), so a resting thumb never takes a tap. A press on a letterbox
// bar is a touch (it counts in the touch count) but no pointer press. Mouse events that SDL
// makes up from touches are ignored, so a finger is not counted twice.
//
// The game counts a new touch when the touch count rises from 0 between two frames, so a frame
// reports every touch that was down at any time in it: a press released within the same frame
// (a quick click or tap) reads 1 in that frame and 0 in the next. A press that would follow such
// a touch without a frame reading 0 between them is held back a frame (HoldsBack), so that every
// press is seen as a rise.
class SdlPointerInput {
public:
    static constexpr std::size_t kMaxFingers = 10;

    // Sees each press before the game: returning true takes the pointer (the services'
    // panels), and its release goes to the filter too. The game never sees either.
    std::function<bool(const PointerEvent&)> filter;

    // Starts a frame's events.
    void BeginFrame();
    // Whether `event` is a press that must wait for the next frame: no touch is held, and one
    // was already reported in the frame before or went down in this one. The backend leaves it,
    // and every event after it, for the next frame.
    [[nodiscard]] bool HoldsBack(const SDL_Event& event) const;
    // Folds one event into the frame's input; other events are left alone.
    void Handle(const SDL_Event& event, const Letterbox& box, InputState& input);
    // Ends the frame's events: the touch count it reports (held touches, and those that went down
    // and came up within it).
    int EndFrame();
    // The fingers and mouse held by the game.
    [[nodiscard]] int touchCount() const;

private:
    // Bar: a touch of the game on a letterbox bar, counted but on no control.
    enum class Owner : unsigned char { None, Game, Filter, Bar };
    struct Finger {
        // SDL's SDL_FingerID.
        std::int64_t id = 0;
        Owner owner = Owner::None;
        bool primary = false;
        bool downThisFrame = false;
    };

    void Press(Vector2 point, int clicks, const Letterbox& box, Owner& owner, InputState& input);
    // `downThisFrame`: the touch went down in this frame, so its release makes it a quick one.
    void Release(Vector2 point, Owner& owner, bool downThisFrame, InputState& input);
    void Wheel(const SDL_Event& event, const Letterbox& box, InputState& input) const;
    [[nodiscard]] bool PrimaryHeld() const;
    Finger* FindFinger(std::int64_t id);
    // The finger that drives the game's pointer, or null.
    Finger* GamePrimaryFinger();

    Owner mouse_ = Owner::None;
    bool mouseDownThisFrame_ = false;
    std::array<Finger, kMaxFingers> fingers_{};
    // Touches of the game that went down and came up within this frame.
    int quickTouches_ = 0;
    // A touch of the game went down in this frame.
    bool pressedThisFrame_ = false;
    // The count the previous frame reported.
    int reported_ = 0;
};

}  // namespace engine
