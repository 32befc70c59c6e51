#include <gtest/gtest.h>

#ifdef HM_HAVE_SDL

#include <SDL_events.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <functional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/sdl/Letterbox.h"
#include "backends/sdl/SdlPointerInput.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/GameApp.h"
#include "game/Ingame/GameManager.h"
#include "game/Ingame/StageManager.h"
#include "game/Ingame/UI/PictureUI.h"
#include "tests/e2e/support/BundledGameTest.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// The bundled game played with the desktop's own pointer mapping: SDL mouse and finger events of
// a 540 x 1080 window (the 9:16 game area with bars of 60 window pixels above and below) go
// through SdlPointerInput into the frames, as the window and the browser page deliver them.
class OneTapTest : public testing::BundledGameTest {
protected:
    static constexpr int kWindowW = 540;
    static constexpr int kWindowH = 1080;
    static constexpr float kBar = 60.0f;

    void Launch() {
        app_.reset();
        GameAppOptions options;
        options.contentDir = HM_CONTENT_DIR;
        options.dataDir = folder_.path() / "data";
        options.seed = 3;
        app_ = std::make_unique<GameApp>(backend_, options);
        const engine::Result<> started = app_->Start();
        ASSERT_TRUE(started) << started.error();
        drive_.RunSeconds(0.5);
    }

    // One frame with these events, as the SDL backend polls them (a press the mapping holds back
    // waits for the next frame, with everything after it).
    void Frame(std::vector<SDL_Event> events = {}) {
        std::vector<SDL_Event> queue = std::move(waiting_);
        queue.insert(queue.end(), events.begin(), events.end());
        waiting_.clear();
        engine::InputState& next = backend_.nextInput();
        pointer_.BeginFrame();
        for (std::size_t i = 0; i < queue.size(); ++i) {
            if (pointer_.HoldsBack(queue[i])) {
                waiting_.assign(queue.begin() + static_cast<std::ptrdiff_t>(i), queue.end());
                break;
            }
            pointer_.Handle(queue[i], box_, next);
        }
        next.touchCount = pointer_.EndFrame();
        drive_.RunFrames(1);
    }
    void Seconds(double seconds) {
        const double end = engine::World::Current().time() + seconds;
        while (engine::World::Current().time() < end) {
            Frame();
        }
    }

    // Window pixels of a screen point (origin bottom-left of the 1080 x 1920 game).
    static int WindowX(engine::Vector2 p) { return static_cast<int>(p.x / 2.0f); }
    static int WindowY(engine::Vector2 p) {
        return static_cast<int>(kBar + (1920.0f - p.y) / 2.0f);
    }
    static SDL_Event Mouse(Uint32 type, engine::Vector2 p, int clicks = 1) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = WindowX(p);
            e.motion.y = WindowY(p);
        } else {
            e.button.x = WindowX(p);
            e.button.y = WindowY(p);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.clicks = static_cast<Uint8>(clicks);
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, engine::Vector2 p) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = p.x / 2.0f / kWindowW;
        e.tfinger.y = (kBar + (1920.0f - p.y) / 2.0f) / kWindowH;
        return e;
    }
    // A finger on the top letterbox bar, above the game area.
    static SDL_Event BarFinger(Uint32 type, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 20.0f / kWindowH;
        return e;
    }
    void Click(engine::Vector2 p, int clicks = 1) {
        Frame({Mouse(SDL_MOUSEBUTTONDOWN, p, clicks)});
        Frame({Mouse(SDL_MOUSEBUTTONUP, p, clicks)});
    }
    void ClickObject(const std::string& path) {
        ASSERT_TRUE(Shown(path)) << path;
        Click(engine::HeadlessDriver::ScreenCenterOf(*drive_.Find(path)));
    }

    bool Shown(const std::string& path) const {
        engine::GameObject* object = drive_.Find(path);
        return object != nullptr && object->activeInHierarchy();
    }
    bool TalkOpen() const { return Shown("Canvas/TalkBubble/Layer"); }
    // The stage screen took its one tap.
    bool Judged() const {
        const auto* stage = drive_.FindComponent<StageManager>();
        return stage != nullptr && stage->_isClicked;
    }
    // The answer of the shown stage, inside its pixel; and a spot of plain background.
    engine::Vector2 Answer() const {
        const auto* picture = drive_.FindComponent<PictureUI>();
        const engine::Vector2 corner = picture->PixelToClickPos(picture->FindAnswerPixel());
        return {corner.x + 1.0f, corner.y + 1.0f};
    }
    static engine::Vector2 Background() { return {20.0f, 20.0f}; }

    // The first stage, its talk open.
    void OpenFirstStage() {
        Launch();
        ClickObject("Canvas/StartButton");
        Seconds(0.2);
        ASSERT_TRUE(TalkOpen());
    }
    // The first stage, talk closed and the picture armed.
    void ArmFirstStage() {
        OpenFirstStage();
        Click({540.0f, 420.0f});
        Seconds(0.5);
        ASSERT_FALSE(TalkOpen());
    }
    // The first stage again after a miss, through the fail screen's retry, as far as its
    // first press.
    void MissAndReachTheFailScreen() {
        ArmFirstStage();
        Click(Background());
        ASSERT_TRUE(drive_.RunUntil([&] { return Shown("Canvas/Result/Layer"); }, 5.0));
        Seconds(0.7);
        if (Shown("Canvas/CentorBanner/Layer")) {
            ClickObject("Canvas/CentorBanner/Layer/Close");
        }
        ClickObject("Canvas/Result/Layer/Next");
        ASSERT_TRUE(Shown("Canvas/Fail/Layer"));
    }

    engine::testing::TempDir folder_{"one-tap"};
    engine::Letterbox box_{1080, 1920, kWindowW, kWindowH, kWindowW, kWindowH};
    engine::SdlPointerInput pointer_;
    std::vector<SDL_Event> waiting_;
};

// Touches no player means as the stage's one tap: none of them is judged, none spends the tap,
// and the next deliberate tap (on the answer) is judged and clears. Where a case holds a
// deliberate tap of its own (a finger tapping beside a resting one), that tap is the one judged.
TEST_F(OneTapTest, OnlyADeliberateTapOnTheArmedPictureIsJudged) {
    enum class Then { TalkOpen, TalkClosed, ItsOwnTapCleared };
    struct TouchCase {
        const char* name;
        std::function<void()> touch;
        Then then;
    };
    const TouchCase cases[] = {
        {"a slow press that closes the talk, released after the arming",
         [this] {
             OpenFirstStage();
             Frame({Mouse(SDL_MOUSEBUTTONDOWN, Answer())});
             Seconds(0.4);
             Frame({Mouse(SDL_MOUSEBUTTONUP, Answer())});
         },
         Then::TalkClosed},
        {"a 0.6 s press on the bubble",
         [this] {
             OpenFirstStage();
             Frame({Mouse(SDL_MOUSEBUTTONDOWN, {540.0f, 420.0f})});
             Seconds(0.6);
             Frame({Mouse(SDL_MOUSEBUTTONUP, {540.0f, 420.0f})});
         },
         Then::TalkClosed},
        {"a double click on Start",
         [this] {
             Launch();
             const engine::Vector2 start =
                 engine::HeadlessDriver::ScreenCenterOf(*drive_.Find("Canvas/StartButton"));
             Click(start);
             Seconds(0.1);
             Click(start, 2);
             Seconds(0.5);
         },
         Then::TalkOpen},
        {"a double click on Try again",
         [this] {
             MissAndReachTheFailScreen();
             const engine::Vector2 retry =
                 engine::HeadlessDriver::ScreenCenterOf(*drive_.Find("Canvas/Fail/Layer/Retry"));
             Click(retry);
             Seconds(0.1);
             ASSERT_FALSE(Shown("Canvas/Fail/Layer")) << "the retried stage is open";
             Click(retry, 2);
             Seconds(0.3);
         },
         Then::TalkClosed},
        {"a drag from the answer, released 370 px away",
         [this] {
             ArmFirstStage();
             const engine::Vector2 from = Answer();
             const engine::Vector2 to{from.x, from.y - 370.0f};
             Frame({Mouse(SDL_MOUSEBUTTONDOWN, from)});
             Frame({Mouse(SDL_MOUSEMOTION, {from.x, from.y - 185.0f})});
             Frame({Mouse(SDL_MOUSEMOTION, to)});
             Frame({Mouse(SDL_MOUSEBUTTONUP, to)});
         },
         Then::TalkClosed},
        {"a drag from the background onto the answer",
         [this] {
             ArmFirstStage();
             Frame({Mouse(SDL_MOUSEBUTTONDOWN, Background())});
             Frame({Mouse(SDL_MOUSEMOTION, Answer())});
             Frame({Mouse(SDL_MOUSEBUTTONUP, Answer())});
         },
         Then::TalkClosed},
        {"a tap on the instruction band",
         [this] {
             ArmFirstStage();
             Click(engine::HeadlessDriver::ScreenCenterOf(*drive_.Find("Canvas/HintStrip")));
         },
         Then::TalkClosed},
        {"a press held across a change of screen",
         [this] {
             ArmFirstStage();
             Frame({Mouse(SDL_MOUSEBUTTONDOWN, Answer())});
             // The stage opens again under the finger, armed at once as on a retry.
             GameManager::Instance()._isRestart = true;
             engine::SceneManager::LoadScene("StageScene");
             Seconds(0.3);
             Frame({Mouse(SDL_MOUSEBUTTONUP, Answer())});
         },
         Then::TalkClosed},
        {"a finger resting on the picture while another presses",
         [this] {
             ArmFirstStage();
             // A thumb rests on the background; a finger presses (the tap below is its lift).
             Frame({Finger(SDL_FINGERDOWN, 1, Background())});
             Seconds(0.2);
             Frame({Finger(SDL_FINGERDOWN, 2, Answer())});
             Frame({Finger(SDL_FINGERUP, 2, Answer())});
             ASSERT_TRUE(Judged()) << "the finger that tapped is judged";
             Seconds(0.2);
             Frame({Finger(SDL_FINGERUP, 1, Background())});
         },
         Then::ItsOwnTapCleared},
        {"a touch on the letterbox bar",
         [this] {
             OpenFirstStage();
             Frame({BarFinger(SDL_FINGERDOWN, 5)});
             Frame({BarFinger(SDL_FINGERUP, 5)});
             Seconds(0.1);
             ASSERT_FALSE(TalkOpen()) << "a touch through the letterbox closes the talk";
             Seconds(0.5);
             Frame({BarFinger(SDL_FINGERDOWN, 6)});
             Frame({BarFinger(SDL_FINGERUP, 6)});
         },
         Then::TalkClosed},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.touch();
        if (HasFatalFailure()) {
            return;
        }
        if (c.then == Then::ItsOwnTapCleared) {
            // The tapping finger's spot, the answer, was judged; the resting one never was.
            ASSERT_TRUE(drive_.RunUntil([&] { return Shown("Canvas/Result/Layer"); }, 5.0));
            EXPECT_TRUE(Shown("Canvas/Result/Layer/TitleClear"));
            continue;
        }
        EXPECT_FALSE(Judged());
        EXPECT_EQ(TalkOpen(), c.then == Then::TalkOpen);
        if (TalkOpen()) {
            Click({540.0f, 420.0f});  // read, then closed deliberately
            Seconds(0.5);
        }
        Click(Answer());
        EXPECT_TRUE(Judged()) << "the next deliberate tap is judged";
        ASSERT_TRUE(drive_.RunUntil([&] { return Shown("Canvas/Result/Layer"); }, 5.0));
        EXPECT_TRUE(Shown("Canvas/Result/Layer/TitleClear"));
    }
}

}  // namespace
}  // namespace game

#endif  // HM_HAVE_SDL
