// The game in its real desktop window on a virtual display (CTest runs this program through
// scripts/lib/with-display, which gives it an X display of its own), played as a trackpad user
// plays it: every click is a press and a release that SDL delivers before the same frame. From the
// menu to the first clear and on to the next stage, with ads on and the services' panels over the
// game as in the player's build. The game is the player's own window (app::GameWindow): the same
// launch, the same decode policy and the same frame as the player's loop.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameWindow.h"
#include "app/LeakCheckPause.h"
#include "app/ScreenQuery.h"
#include "app/ServiceOverlay.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsStore.h"
#include "game/Ingame/GameManager.h"
#include "game/Ingame/UI/ClearUI.h"
#include "game/Ingame/UI/PictureUI.h"
#include "tests/support/EnvScope.h"
#include "tests/support/TempDir.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

// Exit status of a run whose display is missing: a setup error, before any test runs, so that
// no test is reported as failing for it.
constexpr int kSetupError = 125;

// The X display must be there before the first test: without it nothing here can say anything
// about the game.
class DisplayCheck final : public ::testing::Environment {
public:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            Fail("DISPLAY is not set");
        }
        {
            [[maybe_unused]] const LeakCheckPause pause;
            if (SDL_VideoInit("x11") != 0) {
                Fail(std::string("SDL cannot open the X display ") + display + ": " +
                     SDL_GetError());
            }
            SDL_VideoQuit();
        }
    }

private:
    [[noreturn]] static void Fail(const std::string& why) {
        std::fprintf(stderr,
                     "setup error: %s; the window tests need an X display of their own "
                     "(scripts/lib/with-display %s)\n",
                     why.c_str(), ::testing::internal::GetArgvs().front().c_str());
        std::fflush(stderr);
        std::_Exit(kSetupError);
    }
};

[[maybe_unused]] ::testing::Environment* const displayCheck =
    ::testing::AddGlobalTestEnvironment(new DisplayCheck);

class WindowPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The virtual display's window, whatever driver the environment names; no sound card.
        env_.Set("SDL_VIDEODRIVER", nullptr);
        env_.Set("SDL_AUDIODRIVER", "dummy");
        // Each case is a launch of its own, from the process-start state of the game, built and
        // opened as the player's window is.
        WindowedOptions options;
        options.contentDir = HM_CONTENT_DIR;
        options.dataDir = data_.path();
        options.seed = 0;
        // The pictures stay in the build folder for people to look at.
        options.screenshotDir = fs::path(HM_SCREENSHOT_DIR) /
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(options.screenshotDir);
        fs::create_directories(options.screenshotDir);
        RunResult failure;
        game_ = GameWindow::Open(options, overlay_, failure);
        ASSERT_NE(game_, nullptr) << failure.message;
    }
    void TearDown() override { game_.reset(); }

    // One frame of the window, as the player's window runs it.
    void Frame() { game_->RunFrame(); }
    // Runs frames (of real time) until `done` holds; false after `seconds` without it.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const double end = engine::World::Current().time() + seconds;
        while (!done()) {
            if (engine::World::Current().time() > end || engine::World::Current().quitRequested()) {
                return false;
            }
            Frame();
        }
        return true;
    }
    void FramesFor(double seconds) {
        const double end = engine::World::Current().time() + seconds;
        FramesUntil([end] { return engine::World::Current().time() >= end; }, seconds + 1.0);
    }

    // A click as quick as a trackpad tap: SDL has the press and the release before the next
    // frame, at the window point over `screenPoint` of the game.
    void Click(engine::Vector2 screenPoint) {
        const SDL_Point at = WindowPoint(screenPoint);
        SDL_Event e{};
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = at.x;
        e.button.y = at.y;
        e.type = SDL_MOUSEBUTTONDOWN;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        e.type = SDL_MOUSEBUTTONUP;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Frame();
    }
    // The window point (mouse coordinates) over a screen point of the game.
    SDL_Point WindowPoint(engine::Vector2 screenPoint) const {
        int windowW = 0;
        int windowH = 0;
        SDL_GetWindowSize(game_->window().window(), &windowW, &windowH);
        const engine::Letterbox& box = game_->window().letterbox();
        const float toWindowX = static_cast<float>(windowW) / static_cast<float>(box.outputWidth());
        const float toWindowY =
            static_cast<float>(windowH) / static_cast<float>(box.outputHeight());
        return {static_cast<int>(box.OutputX(screenPoint.x) * toWindowX),
                static_cast<int>(box.OutputY(screenPoint.y) * toWindowY)};
    }
    // Clicks the centre of an object once a click there would reach it.
    bool ClickWhenReachable(const std::string& path, double seconds = 10.0) {
        engine::GameObject* object = nullptr;
        const bool reachable = FramesUntil(
            [&] {
                object = engine::World::Current().activeScene().Find(path);
                return object != nullptr && object->activeInHierarchy() &&
                       ScreenQuery::Reachable(*object);
            },
            seconds);
        if (reachable) {
            Click(engine::HeadlessDriver::ScreenCenterOf(*object));
        }
        return reachable;
    }
    void PressEscape() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Frame();
    }
    // A banner placeholder is drawn over the game.
    bool BannerUp() {
        for (const engine::OverlayState::Banner& banner : overlay_.state().banners) {
            if (banner.visible) {
                return true;
            }
        }
        return false;
    }
    // From the menu: the start button, the talk closed, the stage's one tap (on its answer or on
    // the empty wall at the top left), the result banner up.
    void PlayStage(bool answer) {
        ASSERT_TRUE(ClickWhenReachable("Canvas/StartButton"));
        ASSERT_TRUE(FramesUntil([] { return Shown("Canvas/TalkBubble/Layer"); }));
        FramesFor(0.3);
        Click({540.0f, 1500.0f});
        ASSERT_TRUE(FramesUntil([] { return Find("Canvas/TalkBubble") == nullptr; }, 1.0))
            << "the talk bubble took no touch from the quick click";
        FramesFor(0.5);
        auto* picture = Find("Canvas/Picture")->GetComponent<game::PictureUI>();
        ASSERT_NE(picture, nullptr);
        Click(answer ? picture->PixelToClickPos(picture->FindAnswerPixel())
                     : engine::Vector2{150.0f, 1450.0f});
        ASSERT_TRUE(FramesUntil([] { return Shown("Canvas/Result/Layer"); }, 5.0))
            << "the tap on the picture was not judged";
    }
    static engine::GameObject* Find(const std::string& path) {
        return engine::World::Current().activeScene().Find(path);
    }
    static bool Shown(const std::string& path) {
        const engine::GameObject* object = Find(path);
        return object != nullptr && object->activeInHierarchy();
    }

    engine::testing::EnvScope env_;
    engine::testing::TempDir data_{"window-play"};
    ServiceOverlay overlay_;
    std::unique_ptr<GameWindow> game_;
};

TEST_F(WindowPlayTest, QuickClicksPlayFromTheMenuToTheFirstClearAndTheProgressIsStored) {
    FramesFor(0.5);
    // The opening talk waits for a touch: a click too quick to be held across a frame is one;
    // the picture takes its tap 0.3 s after the talk closed.
    PlayStage(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastClearedStageIndex", -100), 0);

    // The centre popup, if it comes for this result, is closed by its own button first.
    FramesFor(1.0);
    if (Shown("Canvas/CentorBanner/Layer")) {
        ASSERT_TRUE(ClickWhenReachable("Canvas/CentorBanner/Layer/Close"));
    }
    ASSERT_TRUE(ClickWhenReachable("Canvas/Result/Layer/Next"));
    ASSERT_TRUE(FramesUntil([] { return Shown("Canvas/Clear/Layer"); }, 2.0));

    // A quick click while the script types shows all of it at once.
    FramesFor(0.2);
    auto* clear = Find("Canvas/Clear")->GetComponent<game::ClearUI>();
    ASSERT_NE(clear, nullptr);
    const std::string script =
        game::GameManager::Instance().SelectedStageData().clearScript.ToString();
    ASSERT_NE(clear->_scriptText->text(), script) << "still typing";
    Click({540.0f, 1500.0f});
    FramesFor(0.1);
    EXPECT_EQ(clear->_scriptText->text(), script);

    FramesFor(0.5);
    ASSERT_TRUE(ClickWhenReachable("Canvas/Clear/Layer/NextStage"));
    ASSERT_TRUE(FramesUntil([] { return Shown("Canvas/TalkBubble/Layer"); }, 3.0));
    EXPECT_EQ(game::GameManager::Instance().selectedStageIndex, 1);

    // What a next launch reads: the store on disk.
    game_.reset();
    const auto store =
        engine::PrefsStore::OpenReadOnly(data_ / std::string(engine::PrefsStore::kFileName));
    ASSERT_TRUE(store) << store.error();
    EXPECT_EQ((*store)->Get("LastClearedStageIndex"), engine::PrefValue(std::int32_t{0}));
    EXPECT_EQ((*store)->Get("LastPlayedStageIndex"), engine::PrefValue(std::int32_t{1}));
}

// Ads on: the bottom banner of the result of a clear, or of the fail screen, is over the lower
// part of the picture when the back key (Escape) leaves for the menu; the stage started next
// shows no banner, and its picture takes its tap. Screenshots of that stage are kept.
TEST_F(WindowPlayTest, AfterTheBackKeyFromAFailOrAClearTheNextStageOpensWithNoAdOverIt) {
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "from the result of a clear" : "from the fail screen");
        FramesFor(0.5);
        PlayStage(clear);
        if (!clear) {
            FramesFor(0.7);
            ASSERT_TRUE(ClickWhenReachable("Canvas/Result/Layer/Next"));
            ASSERT_TRUE(FramesUntil([] { return Shown("Canvas/Fail/Layer"); }, 2.0));
        }
        ASSERT_TRUE(FramesUntil([this] { return BannerUp(); }, 2.0)) << "a banner is up";
        PressEscape();
        ASSERT_TRUE(FramesUntil([] { return Find("Canvas/StartButton") != nullptr; }, 1.0));
        FramesFor(0.3);
        EXPECT_FALSE(BannerUp()) << "the menu";

        ASSERT_TRUE(ClickWhenReachable("Canvas/StartButton"));
        ASSERT_TRUE(FramesUntil([] { return Shown("Canvas/TalkBubble/Layer"); }));
        FramesFor(1.2);
        EXPECT_FALSE(BannerUp()) << "the stage started after the back key";
        game_->window().RequestScreenshot();
        Frame();
        game_->window().FinishScreenshots();  // written off the frame
        const fs::path shot = game_->window().lastScreenshot();
        ASSERT_FALSE(shot.empty());
        fs::rename(shot, shot.parent_path() / (clear ? "stage-after-clear-back-key.png"
                                                     : "stage-after-fail-back-key.png"));

        // Its answer takes its tap.
        Click({540.0f, 1500.0f});
        FramesFor(0.5);
        auto* picture = Find("Canvas/Picture")->GetComponent<game::PictureUI>();
        ASSERT_NE(picture, nullptr);
        Click(picture->PixelToClickPos(picture->FindAnswerPixel()));
        ASSERT_TRUE(FramesUntil([] { return Shown("Canvas/Result/Layer"); }, 5.0));
        EXPECT_TRUE(Shown("Canvas/Result/Layer/TitleClear"));
        PressEscape();
        ASSERT_TRUE(FramesUntil([] { return Find("Canvas/StartButton") != nullptr; }, 1.0));
    }
}

TEST_F(WindowPlayTest, TheMouseWheelScrollsTheRecordList) {
    FramesFor(0.5);
    ASSERT_TRUE(ClickWhenReachable("Canvas/RecordButton"));
    ASSERT_TRUE(FramesUntil([] { return Find("Canvas/List/Viewport/Content") != nullptr; }, 2.0));
    FramesFor(0.3);
    const engine::GameObject* content = Find("Canvas/List/Viewport/Content");
    const float top = content->transform().position().y;

    // Two notches towards the user over the list: on down it, the content moves up.
    const SDL_Point at = WindowPoint({540.0f, 960.0f});
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    wheel.wheel.preciseY = -2.0f;
    wheel.wheel.mouseX = at.x;
    wheel.wheel.mouseY = at.y;
    ASSERT_EQ(SDL_PushEvent(&wheel), 1) << SDL_GetError();
    Frame();
    const float scrolled = content->transform().position().y;
    EXPECT_GT(scrolled, top + 100.0f);

    wheel.wheel.y = 5;
    wheel.wheel.preciseY = 5.0f;
    ASSERT_EQ(SDL_PushEvent(&wheel), 1) << SDL_GetError();
    Frame();
    EXPECT_FLOAT_EQ(content->transform().position().y, top) << "back at the top, and no further";
}

}  // namespace
}  // namespace app::testing
