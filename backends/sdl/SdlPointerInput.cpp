#include "backends/sdl/SdlPointerInput.h"

#include <SDL_events.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>
#include <SDL_version.h>

#include <type_traits>

namespace engine {

static_assert(std::is_same_v<SDL_FingerID, std::int64_t>,
              "a finger's id is kept as SDL's own type");

void SdlPointerInput::BeginFrame() {
    quickTouches_ = 0;
    pressedThisFrame_ = false;
    mouseDownThisFrame_ = false;
    for (Finger& f : fingers_) {
        f.downThisFrame = false;
    }
}

int SdlPointerInput::EndFrame() {
    reported_ = touchCount() + quickTouches_;
    return reported_;
}

bool SdlPointerInput::HoldsBack(const SDL_Event& event) const {
    bool press = false;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        press = event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                !PrimaryHeld();
    } else if (event.type == SDL_FINGERDOWN) {
        press = true;
    }
    return press && touchCount() == 0 && (reported_ > 0 || pressedThisFrame_);
}

int SdlPointerInput::touchCount() const {
    const auto counts = [](Owner owner) { return owner == Owner::Game || owner == Owner::Bar; };
    int count = counts(mouse_) ? 1 : 0;
    for (const Finger& f : fingers_) {
        if (counts(f.owner)) {
            ++count;
        }
    }
    return count;
}

bool SdlPointerInput::PrimaryHeld() const {
    if (mouse_ != Owner::None) {
        return true;
    }
    for (const Finger& f : fingers_) {
        if (f.owner != Owner::None && f.primary) {
            return true;
        }
    }
    return false;
}

SdlPointerInput::Finger* SdlPointerInput::GamePrimaryFinger() {
    for (Finger& f : fingers_) {
        if (f.owner == Owner::Game && f.primary) {
            return &f;
        }
    }
    return nullptr;
}

SdlPointerInput::Finger* SdlPointerInput::FindFinger(std::int64_t id) {
    for (Finger& f : fingers_) {
        if (f.owner != Owner::None && f.id == id) {
            return &f;
        }
    }
    return nullptr;
}

void SdlPointerInput::Press(Vector2 point, int clicks, const Letterbox& box, Owner& owner,
                            InputState& input) {
    const bool onBar = !box.Contains(point);
    PointerEvent event{PointerEvent::Kind::Press, point};
    event.clicks = clicks > 1 ? clicks : 1;
    if (filter && filter(event)) {
        owner = Owner::Filter;
        return;
    }
    pressedThisFrame_ = true;
    if (onBar) {
        // A touch all the same (it closes a talk, hurries the typing), but on no control.
        owner = Owner::Bar;
        return;
    }
    owner = Owner::Game;
    input.pointerPosition = point;
    input.AddPointerEvent(event);
}

void SdlPointerInput::Release(Vector2 point, Owner& owner, bool downThisFrame, InputState& input) {
    const PointerEvent event{PointerEvent::Kind::Release, point};
    if (owner == Owner::Filter) {
        if (filter) {
            filter(event);
        }
    } else if (owner == Owner::Game) {
        input.pointerPosition = point;
        input.AddPointerEvent(event);
        quickTouches_ += downThisFrame ? 1 : 0;
    } else if (owner == Owner::Bar) {
        quickTouches_ += downThisFrame ? 1 : 0;
    }
    owner = Owner::None;
}

void SdlPointerInput::Wheel(const SDL_Event& event, const Letterbox& box, InputState& input) const {
    if (event.wheel.which == SDL_TOUCH_MOUSEID) {
        return;
    }
#if SDL_VERSION_ATLEAST(2, 26, 0)
    const Vector2 point = box.WindowPixelToScreen(event.wheel.mouseX, event.wheel.mouseY);
#else
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    const Vector2 point = box.WindowPixelToScreen(x, y);
#endif
    if (!box.Contains(point)) {
        return;
    }
#if SDL_VERSION_ATLEAST(2, 0, 18)
    float notches = event.wheel.preciseY;
#else
    auto notches = static_cast<float>(event.wheel.y);
#endif
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
    }
    input.scrollPosition = point;
    input.scrollDelta.y += notches;
}

void SdlPointerInput::Handle(const SDL_Event& event, const Letterbox& box, InputState& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                PrimaryHeld()) {
                return;
            }
            Press(box.WindowPixelToScreen(event.button.x, event.button.y), event.button.clicks, box,
                  mouse_, input);
            mouseDownThisFrame_ = mouse_ == Owner::Game || mouse_ == Owner::Bar;
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            if (mouse_ == Owner::Game) {
                input.pointerPosition = box.WindowPixelToScreen(event.motion.x, event.motion.y);
            }
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                mouse_ == Owner::None) {
                return;
            }
            Release(box.WindowPixelToScreen(event.button.x, event.button.y), mouse_,
                    mouseDownThisFrame_, input);
            return;
        case SDL_MOUSEWHEEL:
            Wheel(event, box, input);
            return;
        case SDL_FINGERDOWN: {
            if (FindFinger(event.tfinger.fingerId) != nullptr) {
                return;
            }
            Finger* slot = nullptr;
            for (Finger& f : fingers_) {
                if (f.owner == Owner::None) {
                    slot = &f;
                    break;
                }
            }
            if (slot == nullptr) {
                return;  // more fingers than we follow
            }
            const Vector2 point = box.NormalizedToScreen(event.tfinger.x, event.tfinger.y);
            slot->id = event.tfinger.fingerId;
            if (Finger* held = GamePrimaryFinger()) {
                // The finger that goes down now is the one the player taps with; one already
                // resting (a thumb holding the phone) lets go of the pointer, clicking nothing.
                held->primary = false;
                input.AddPointerEvent(PointerEvent{PointerEvent::Kind::Cancel, point});
            }
            if (PrimaryHeld() || !box.Contains(point)) {
                // A finger beside a pointer the game does not own, or on a letterbox bar: it
                // counts as a touch but does not move the one pointer.
                slot->primary = false;
                slot->owner = box.Contains(point) ? Owner::Game : Owner::Bar;
                slot->downThisFrame = true;
                pressedThisFrame_ = true;
                return;
            }
            slot->primary = true;
            Press(point, 1, box, slot->owner, input);
            if (slot->owner == Owner::None) {
                slot->primary = false;
            }
            slot->downThisFrame = slot->owner == Owner::Game || slot->owner == Owner::Bar;
            return;
        }
        case SDL_FINGERMOTION: {
            Finger* f = FindFinger(event.tfinger.fingerId);
            if (f != nullptr && f->primary && f->owner == Owner::Game) {
                input.pointerPosition = box.NormalizedToScreen(event.tfinger.x, event.tfinger.y);
            }
            return;
        }
        case SDL_FINGERUP: {
            Finger* f = FindFinger(event.tfinger.fingerId);
            if (f == nullptr) {
                return;
            }
            if (f->primary) {
                Release(box.NormalizedToScreen(event.tfinger.x, event.tfinger.y), f->owner,
                        f->downThisFrame, input);
            } else if ((f->owner == Owner::Game || f->owner == Owner::Bar) && f->downThisFrame) {
                ++quickTouches_;
            }
            *f = Finger{};
            return;
        }
        default:
            return;
    }
}

}  // namespace engine
