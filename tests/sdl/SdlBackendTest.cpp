#include "backends/sdl/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/OverlayState.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "sdl/SdlTestWorld.h"
#include "tests/support/EmptySceneSource.h"
#include "tests/support/EnvScope.h"
#include "tests/support/Results.h"

namespace engine::testing {
namespace {

// The real window backend on SDL's dummy video driver: a 540 x 960 window that shows nothing.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        std::filesystem::remove_all(shots);
        SdlBackendOptions options;
        options.screenshotDir = shots;
        Result<std::unique_ptr<SdlBackend>> opened = SdlBackend::Create(options);
        ASSERT_TRUE(opened) << opened.error();
        backend = std::move(opened).value();
        world = std::make_unique<World>(*backend, scenes);
        world->SetPointerDispatcher(&events);
        ASSERT_TRUE(world->Start("Test"));
        GameObject* canvas = SdlTestWorld::MakeCanvas("Canvas");
        fill = SdlTestWorld::MakeRect("Fill", canvas, {0, 0}, {1080, 1920});
        SdlTestWorld::AddImage(fill, {1.0f, 0.0f, 0.0f, 1.0f});
    }
    void TearDown() override {
        world.reset();
        backend.reset();
    }
    static void Push(const SDL_Event& e) {
        SDL_Event copy = e;
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
    }
    static SDL_Event Button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Touch(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 3;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return e;
    }

    // One folder per case: CTest runs the cases side by side.
    const std::filesystem::path shots =
        std::filesystem::path(HM_SDL_SCREENSHOT_DIR) /
        (std::string("window-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    EmptySceneSource scenes;
    EventSystem events;
    GameObject* fill = nullptr;
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<World> world;
};

TEST_F(SdlBackendTest, MouseEscapeAndCloseReachTheWorld) {
    EXPECT_FLOAT_EQ(backend->letterbox().scale(), 0.5f);

    Push(Button(SDL_MOUSEBUTTONDOWN, 270, 480));
    world->RunFrame();
    EXPECT_EQ(world->input().touchCount, 1);
    ASSERT_EQ(world->input().pointerEventCount, 1u);
    EXPECT_EQ(world->input().pointerEvents[0].kind, PointerEvent::Kind::Press);
    EXPECT_FLOAT_EQ(world->input().pointerEvents[0].position.x, 541.0f);
    EXPECT_FLOAT_EQ(world->input().pointerEvents[0].position.y, 959.0f);

    world->RunFrame();
    EXPECT_EQ(world->input().touchCount, 1) << "held";
    EXPECT_EQ(world->input().pointerEventCount, 0u);

    Push(Button(SDL_MOUSEBUTTONUP, 270, 480));
    Push(Key(SDLK_ESCAPE));
    world->RunFrame();
    EXPECT_EQ(world->input().touchCount, 0);
    ASSERT_EQ(world->input().pointerEventCount, 1u);
    EXPECT_EQ(world->input().pointerEvents[0].kind, PointerEvent::Kind::Release);
    EXPECT_TRUE(world->input().backKeyDown);

    world->RunFrame();
    EXPECT_FALSE(world->input().backKeyDown) << "the back key goes down in one frame only";
    EXPECT_FALSE(world->quitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    world->RunFrame();
    EXPECT_TRUE(world->quitRequested());
    EXPECT_TRUE(backend->closeRequested());
}

// A trackpad tap or a quick click: SDL delivers the press and the release before the same frame.
// The frame counts the touch and the UI gets the click; a press in the next frame waits a frame,
// so that the game, which counts a touch when the count rises from 0, sees it too.
TEST_F(SdlBackendTest, APressAndReleaseWithinOneFrameIsATouchAndAClick) {
    int clicks = 0;
    fill->AddComponent<::engine::Button>()->onClick.Subscribe([&] { ++clicks; });
    struct Case {
        const char* name;
        SDL_Event down;
        SDL_Event up;
    };
    const Case cases[] = {
        {"mouse", Button(SDL_MOUSEBUTTONDOWN, 270, 480), Button(SDL_MOUSEBUTTONUP, 270, 480)},
        {"finger", Touch(SDL_FINGERDOWN, 0.5f, 0.5f), Touch(SDL_FINGERUP, 0.5f, 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        Push(c.down);
        Push(c.up);
        world->RunFrame();
        EXPECT_EQ(world->input().touchCount, 1);
        EXPECT_EQ(world->input().pointerEventCount, 2u);
        EXPECT_EQ(clicks, 1);

        // Pressed again at once: the frame reads no touch, the press comes in the one after.
        Push(c.down);
        world->RunFrame();
        EXPECT_EQ(world->input().touchCount, 0);
        EXPECT_EQ(world->input().pointerEventCount, 0u);
        world->RunFrame();
        EXPECT_EQ(world->input().touchCount, 1);
        EXPECT_EQ(world->input().pointerEventCount, 1u);
        Push(c.up);
        world->RunFrame();
        EXPECT_EQ(world->input().touchCount, 0);
        EXPECT_EQ(clicks, 2);
        world->RunFrame();
    }
}

TEST_F(SdlBackendTest, FrameDurationIsMeasuredAndAStallIsCappedAtATenth) {
    world->RunFrame();
    world->RunFrame();
    EXPECT_GT(world->deltaTime(), 0.0f);
    EXPECT_LE(world->deltaTime(), 0.1f);
    SDL_Delay(300);
    world->RunFrame();
    EXPECT_FLOAT_EQ(world->deltaTime(), 0.1f);
}

TEST_F(SdlBackendTest, F12SavesTheGameAreaAsAPng) {
    Push(Key(SDLK_F12));
    world->RunFrame();
    // The frame reads the pixels back; the file is written on the writer's thread.
    backend->FinishScreenshots();
    const std::filesystem::path file = backend->lastScreenshot();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.parent_path(), shots);
    std::string error;
    auto picture = testing::Loaded(Texture2D::FromPngFile(file));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 540);
    EXPECT_EQ(picture->height(), 960);
    EXPECT_EQ(PixelAt(*picture, 270, 480), (Rgba{255, 0, 0}));

    // Two more in the same second, the first still being written as the second is taken, get
    // names of their own.
    Push(Key(SDLK_F12));
    world->RunFrame();
    Push(Key(SDLK_F12));
    world->RunFrame();
    backend->FinishScreenshots();
    EXPECT_NE(backend->lastScreenshot(), file);
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) {
        pictures += entry.path().extension() == ".png" ? 1 : 0;
    }
    EXPECT_EQ(pictures, 3);
    EXPECT_TRUE(std::filesystem::exists(file));
}

// A screenshot asked for while a picture is still going up over several frames is the first
// whole frame after it: the frame presented with it, art and all.
TEST_F(SdlBackendTest, F12WaitsForPicturesStillGoingUp) {
    world->RunFrame();  // the first frame uploads without a budget; later ones have one
    GameObject* panel = SdlTestWorld::MakeRect("Panel", fill, {0, 0}, {1080, 1920});
    // 4 MiB: four frames of the upload budget.
    SdlTestWorld::AddImage(
        panel, Color::White(),
        Sprite::Whole(Texture2D::FromPixels(
            1024, 1024, std::vector<std::uint8_t>(std::size_t{1024} * 1024 * 4, 255))));
    Push(Key(SDLK_F12));
    int frames = 0;
    while (backend->lastScreenshot().empty() && frames < 10) {
        world->RunFrame();
        backend->FinishScreenshots();
        ++frames;
    }
    ASSERT_FALSE(backend->lastScreenshot().empty());
    EXPECT_GT(frames, 1);
    std::string error;
    auto picture = testing::Loaded(Texture2D::FromPngFile(backend->lastScreenshot()));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(PixelAt(*picture, 270, 480), (Rgba{255, 255, 255}));
}

TEST_F(SdlBackendTest, TheServicesPanelsTakeTheirPressesBeforeTheGame) {
    OverlayState overlay;
    overlay.interstitialShowing = true;
    int closed = 0;
    overlay.onInterstitialClose = [&] { ++closed; };
    backend->SetOverlay(&overlay);

    Push(Button(SDL_MOUSEBUTTONDOWN, 270, 480));
    Push(Button(SDL_MOUSEBUTTONUP, 270, 480));
    world->RunFrame();
    EXPECT_EQ(world->input().pointerEventCount, 0u) << "the interstitial covers the game";
    EXPECT_EQ(closed, 0);

    // The close control's centre, (970, 1810) on the screen, in the half-size window.
    Push(Button(SDL_MOUSEBUTTONDOWN, 485, 55));
    world->RunFrame();
    EXPECT_EQ(world->input().touchCount, 0);
    Push(Button(SDL_MOUSEBUTTONUP, 485, 55));
    world->RunFrame();
    EXPECT_EQ(closed, 1);

    overlay.interstitialShowing = false;
    Push(Button(SDL_MOUSEBUTTONDOWN, 270, 480));
    world->RunFrame();
    EXPECT_EQ(world->input().pointerEventCount, 1u) << "with the panel gone the game is touched";
    backend->SetOverlay(nullptr);
}

// With no display, SDL falls back to a driver that draws into memory: that is no window for a
// player, unless SDL_VIDEODRIVER asked for it (as these tests ask for the dummy driver).
TEST(SdlBackendDisplayTest, ADriverThatShowsNothingOpensOnlyWhenAskedFor) {
    struct Case {
        const char* videoDriver;  // null: unset
        bool opens;
    };
    const Case cases[] = {
        {nullptr, false},        {"", false}, {"offscreen", true}, {"OffScreen", true},
        {"x11,offscreen", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.videoDriver != nullptr ? c.videoDriver : "(unset)");
        EnvScope env;
        env.Set("DISPLAY", nullptr);
        env.Set("WAYLAND_DISPLAY", nullptr);
        env.Set("SDL_VIDEODRIVER", c.videoDriver);
        // Drawn in software into the window's own surface: the offscreen driver would otherwise
        // bring up the system's GL driver, which keeps what it allocates until the process ends.
        env.Set("SDL_RENDER_DRIVER", "software");
        env.Set("SDL_FRAMEBUFFER_ACCELERATION", "0");
        const Result<std::unique_ptr<SdlBackend>> backend = SdlBackend::Create({});
        if (c.opens) {
            ASSERT_TRUE(backend) << backend.error();
            EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
        } else {
            ASSERT_FALSE(backend) << "opened on " << SDL_GetCurrentVideoDriver();
            EXPECT_NE(backend.error().find("No display for the game window"), std::string::npos)
                << backend.error();
            EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0U) << "the video subsystem was left running";
        }
    }
}

}  // namespace
}  // namespace engine::testing
