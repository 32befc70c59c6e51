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
// touch: a press inside the game area holds it (touch count 1) and is a pointer press, its
// release a pointer release wherever it happens. Real touches count every finger that went
// down inside the game area; the first of them (while the mouse is up) drives the pointer.
// A press on a letterbox bar is no touch at all. Mouse events that SDL makes up from touches
// are ignored, so a finger is not counted twice.
class SdlPointerInput {
public:
    static constexpr std::size_t kMaxFingers = 10;

    // Sees each press before the game: returning true takes the pointer (the services'
    // panels), and its release goes to the filter too. The game never sees either.
    std::function<bool(const PointerEvent&)> filter;

    // Folds one event into the frame's input; other events are left alone.
    void Handle(const SDL_Event& event, const Letterbox& box, InputState& input);
    // The fingers and mouse held by the game.
    [[nodiscard]] int touchCount() const;

private:
    enum class Owner : unsigned char { None, Game, Filter };
    struct Finger {
        // SDL's SDL_FingerID.
        std::int64_t id = 0;
        Owner owner = Owner::None;
        bool primary = false;
    };

    void Press(Vector2 point, const Letterbox& box, Owner& owner, InputState& input);
    void Release(Vector2 point, Owner& owner, InputState& input);
    [[nodiscard]] bool PrimaryHeld() const;
    Finger* FindFinger(std::int64_t id);

    Owner mouse_ = Owner::None;
    std::array<Finger, kMaxFingers> fingers_{};
};

}  // namespace engine
