#include "backends/sdl/SdlPointerInput.h"

#include <SDL_events.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine::testing {
namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// One frame's events through the mapper, as the backend does.
struct Frame {
    InputState input;
    int touchCount = 0;
};

class SdlPointerInputTest : public ::testing::Test {
protected:
    // The events held back by the frame before come first; a held-back event waits, with all
    // after it, for the next frame.
    Frame Run(const std::vector<SDL_Event>& events) {
        Frame f;
        f.input.pointerPosition = held_.pointerPosition;
        std::vector<SDL_Event> queue = std::move(waiting_);
        queue.insert(queue.end(), events.begin(), events.end());
        waiting_.clear();
        pointer.BeginFrame();
        for (std::size_t i = 0; i < queue.size(); ++i) {
            if (pointer.HoldsBack(queue[i])) {
                waiting_.assign(queue.begin() + static_cast<std::ptrdiff_t>(i), queue.end());
                break;
            }
            pointer.Handle(queue[i], box, f.input);
        }
        f.touchCount = pointer.EndFrame();
        held_ = f.input;
        return f;
    }

    // Wide window: the game area is x 230..770 of 1000, at half scale.
    Letterbox box{1080, 1920, 1000, 960, 1000, 960};
    SdlPointerInput pointer;
    InputState held_;
    std::vector<SDL_Event> waiting_;
};

TEST_F(SdlPointerInputTest, MouseIsOneTouchPressedInsideAndReleasedAnywhere) {
    Frame press = Run({Mouse(SDL_MOUSEBUTTONDOWN, 500, 480)});
    EXPECT_EQ(press.touchCount, 1);
    ASSERT_EQ(press.input.pointerEventCount, 1u);
    EXPECT_EQ(press.input.pointerEvents[0].kind, PointerEvent::Kind::Press);
    EXPECT_FLOAT_EQ(press.input.pointerEvents[0].position.x, 541.0f);
    EXPECT_FLOAT_EQ(press.input.pointerEvents[0].position.y, 959.0f);

    Frame drag = Run({Mouse(SDL_MOUSEMOTION, 600, 100)});
    EXPECT_EQ(drag.touchCount, 1);
    EXPECT_EQ(drag.input.pointerEventCount, 0u);
    EXPECT_FLOAT_EQ(drag.input.pointerPosition.x, 741.0f);
    EXPECT_FLOAT_EQ(drag.input.pointerPosition.y, 1719.0f);

    // Released over a bar: still the release of that touch.
    Frame release = Run({Mouse(SDL_MOUSEBUTTONUP, 900, 480)});
    EXPECT_EQ(release.touchCount, 0);
    ASSERT_EQ(release.input.pointerEventCount, 1u);
    EXPECT_EQ(release.input.pointerEvents[0].kind, PointerEvent::Kind::Release);
    EXPECT_GT(release.input.pointerEvents[0].position.x, 1080.0f);
}

TEST_F(SdlPointerInputTest, PressesThatAreNoTouch) {
    struct Case {
        const char* name;
        SDL_Event down;
        SDL_Event up;
    };
    const Case cases[] = {
        {"right button", Mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_RIGHT),
         Mouse(SDL_MOUSEBUTTONUP, 500, 480, SDL_BUTTON_RIGHT)},
        {"mouse made up from a touch",
         Mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         Mouse(SDL_MOUSEBUTTONUP, 500, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
    };
    for (const Case& c : cases) {
        Frame down = Run({c.down});
        EXPECT_EQ(down.touchCount, 0) << c.name;
        EXPECT_EQ(down.input.pointerEventCount, 0u) << c.name;
        Frame up = Run({c.up});
        EXPECT_EQ(up.input.pointerEventCount, 0u) << c.name;
    }
}

// A touch on a letterbox bar is a touch for whatever takes any touch, but presses no control.
TEST_F(SdlPointerInputTest, ATouchOnABarCountsButPressesNothing) {
    struct Case {
        const char* name;
        SDL_Event down;
        SDL_Event up;
    };
    const Case cases[] = {
        {"mouse on the left bar", Mouse(SDL_MOUSEBUTTONDOWN, 100, 480),
         Mouse(SDL_MOUSEBUTTONUP, 500, 480)},
        {"finger on the right bar", Finger(SDL_FINGERDOWN, 7, 0.9f, 0.5f),
         Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
    };
    for (const Case& c : cases) {
        Frame down = Run({c.down});
        EXPECT_EQ(down.touchCount, 1) << c.name;
        EXPECT_EQ(down.input.pointerEventCount, 0u) << c.name;
        Frame up = Run({c.up});
        EXPECT_EQ(up.touchCount, 0) << c.name;
        EXPECT_EQ(up.input.pointerEventCount, 0u) << c.name;
        Frame quick = Run({c.down, c.up});
        EXPECT_EQ(quick.touchCount, 1) << c.name << ": a quick touch reads for its frame";
        EXPECT_EQ(quick.input.pointerEventCount, 0u) << c.name;
        Run({});
    }
}

TEST_F(SdlPointerInputTest, TheFingerThatGoesDownLastDrivesThePointer) {
    Frame first = Run({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    EXPECT_EQ(first.touchCount, 1);
    ASSERT_EQ(first.input.pointerEventCount, 1u);
    EXPECT_NEAR(first.input.pointerEvents[0].position.x, 540.0f, 1e-3f);
    EXPECT_NEAR(first.input.pointerEvents[0].position.y, 960.0f, 1e-3f);

    // A second finger: the resting one's press is cancelled, the new one presses.
    Frame second = Run({Finger(SDL_FINGERDOWN, 2, 0.6f, 0.3f)});
    EXPECT_EQ(second.touchCount, 2);
    ASSERT_EQ(second.input.pointerEventCount, 2u);
    EXPECT_EQ(second.input.pointerEvents[0].kind, PointerEvent::Kind::Cancel);
    EXPECT_EQ(second.input.pointerEvents[1].kind, PointerEvent::Kind::Press);
    EXPECT_NEAR(second.input.pointerEvents[1].position.x, 740.0f, 1e-2f);

    Frame moved = Run({Finger(SDL_FINGERMOTION, 1, 0.4f, 0.5f)});
    EXPECT_NEAR(moved.input.pointerPosition.x, 740.0f, 1e-2f) << "the resting finger moved it";

    // A mouse press while a finger is down is ignored.
    Frame mouse = Run({Mouse(SDL_MOUSEBUTTONDOWN, 500, 480)});
    EXPECT_EQ(mouse.touchCount, 2);
    EXPECT_EQ(mouse.input.pointerEventCount, 0u);

    Frame secondUp = Run({Finger(SDL_FINGERUP, 2, 0.6f, 0.3f)});
    EXPECT_EQ(secondUp.touchCount, 1);
    ASSERT_EQ(secondUp.input.pointerEventCount, 1u);
    EXPECT_EQ(secondUp.input.pointerEvents[0].kind, PointerEvent::Kind::Release);
    EXPECT_NEAR(secondUp.input.pointerEvents[0].position.x, 740.0f, 1e-2f);

    Frame firstUp = Run({Finger(SDL_FINGERUP, 1, 0.4f, 0.5f)});
    EXPECT_EQ(firstUp.touchCount, 0);
    EXPECT_EQ(firstUp.input.pointerEventCount, 0u) << "the resting finger lifts unheard";
}

TEST_F(SdlPointerInputTest, AMousePressCarriesSdlsClickCount) {
    SDL_Event second = Mouse(SDL_MOUSEBUTTONDOWN, 500, 480);
    second.button.clicks = 2;
    Run({Mouse(SDL_MOUSEBUTTONDOWN, 500, 480)});
    Run({Mouse(SDL_MOUSEBUTTONUP, 500, 480)});
    Run({});
    Frame f = Run({second});
    ASSERT_EQ(f.input.pointerEventCount, 1u);
    EXPECT_EQ(f.input.pointerEvents[0].clicks, 2);
}

TEST_F(SdlPointerInputTest, APressTheFilterTakesNeverReachesTheGame) {
    std::vector<PointerEvent::Kind> seen;
    pointer.filter = [&](const PointerEvent& e) {
        seen.push_back(e.kind);
        return e.position.y > 1000.0f;  // the upper half belongs to a panel
    };
    Frame onPanel = Run({Mouse(SDL_MOUSEBUTTONDOWN, 500, 100)});
    EXPECT_EQ(onPanel.touchCount, 0);
    EXPECT_EQ(onPanel.input.pointerEventCount, 0u);
    Frame offPanel = Run({Mouse(SDL_MOUSEBUTTONUP, 500, 900)});  // released below it
    EXPECT_EQ(offPanel.input.pointerEventCount, 0u);
    EXPECT_EQ(seen, (std::vector{PointerEvent::Kind::Press, PointerEvent::Kind::Release}));

    seen.clear();
    Frame game = Run({Mouse(SDL_MOUSEBUTTONDOWN, 500, 900), Mouse(SDL_MOUSEBUTTONUP, 500, 100)});
    EXPECT_EQ(game.input.pointerEventCount, 2u);
    EXPECT_EQ(seen, (std::vector{PointerEvent::Kind::Press})) << "the game's release is its own";
}

// The game sees a new touch as a rise of the count from 0: each frame's count says what was down
// at any time in it, and a press that would not give a rise waits a frame.
TEST_F(SdlPointerInputTest, QuickTouchesReadOneForTheirFrameAndEveryPressRises) {
    const SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 500, 480);
    const SDL_Event up = Mouse(SDL_MOUSEBUTTONUP, 500, 480);
    const SDL_Event fingerDown = Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f);
    const SDL_Event fingerUp = Finger(SDL_FINGERUP, 4, 0.5f, 0.5f);
    struct Case {
        const char* name;
        std::vector<std::vector<SDL_Event>> frames;
        std::vector<int> counts;          // each frame's touch count
        std::vector<std::size_t> events;  // each frame's pointer events
    };
    const Case cases[] = {
        {"a click within one frame", {{down, up}, {}}, {1, 0}, {2, 0}},
        {"a tap within one frame", {{fingerDown, fingerUp}, {}}, {1, 0}, {2, 0}},
        {"a press right after a quick click waits a frame",
         {{down, up}, {down}, {}, {up}},
         {1, 0, 1, 0},
         {2, 0, 1, 1}},
        {"two clicks within one frame: the second one two frames later",
         {{down, up, down, up}, {}, {}, {}},
         {1, 0, 1, 0},
         {2, 0, 2, 0}},
        {"a held touch released and pressed again in one frame",
         {{down}, {up, down}, {}, {up}},
         {1, 0, 1, 0},
         {1, 1, 1, 1}},
        {"a press after a frame that read none is taken at once",
         {{down, up}, {}, {down}},
         {1, 0, 1},
         {2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pointer = SdlPointerInput{};
        waiting_.clear();
        std::vector<int> counts;
        std::vector<std::size_t> events;
        for (const std::vector<SDL_Event>& frame : c.frames) {
            const Frame f = Run(frame);
            counts.push_back(f.touchCount);
            events.push_back(f.input.pointerEventCount);
        }
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(SdlPointerInputTest, ASecondFingerTappedWhileTheFirstIsDownAddsOneForItsFrame) {
    EXPECT_EQ(Run({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)}).touchCount, 1);
    EXPECT_EQ(Run({Finger(SDL_FINGERDOWN, 2, 0.4f, 0.4f), Finger(SDL_FINGERUP, 2, 0.4f, 0.4f)})
                  .touchCount,
              2);
    EXPECT_EQ(Run({}).touchCount, 1);
}

TEST_F(SdlPointerInputTest, TheWheelScrollsOverThePointInTheGameArea) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.mouseX = 500;
    wheel.wheel.mouseY = 480;
    Frame turned = Run({wheel});
    EXPECT_FLOAT_EQ(turned.input.scrollDelta.y, 2.0f);
    EXPECT_FLOAT_EQ(turned.input.scrollPosition.x, 541.0f);
    EXPECT_FLOAT_EQ(turned.input.scrollPosition.y, 959.0f);
    EXPECT_EQ(turned.touchCount, 0);

    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_FLOAT_EQ(Run({wheel}).input.scrollDelta.y, -2.0f) << "natural scrolling is undone";
    wheel.wheel.mouseX = 100;  // over the left bar
    EXPECT_FLOAT_EQ(Run({wheel}).input.scrollDelta.y, 0.0f);
}

}  // namespace
}  // namespace engine::testing
