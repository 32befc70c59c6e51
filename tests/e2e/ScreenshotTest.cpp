#include <gtest/gtest.h>

#ifdef HM_HAVE_SDL

#include <unistd.h>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/sdl/SoftwareRenderTarget.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "game/GameApp.h"
#include "game/Ingame/UI/PictureUI.h"
#include "tests/e2e/support/BundledGame.h"
#include "tests/e2e/support/BundledGameTest.h"

namespace game {
namespace {

// Draws the real screens with the desktop renderer and checks what a player must see. The
// pictures stay in the build folder's screenshots/ for people to look at.
class ScreenshotTest : public testing::BundledGameTest {
protected:
    void SetUp() override {
        OnDevice("ko");
        std::filesystem::create_directories(HM_SCREENSHOT_DIR);
        app_ = testing::StartBundledGame(backend_, 5);
        ASSERT_NE(app_, nullptr);
        drive_.RunSeconds(0.5);
    }
    std::shared_ptr<engine::Texture2D> Shoot(const std::string& name) {
        auto shot = target_.Capture(engine::World::Current());
        EXPECT_NE(shot, nullptr);
        const std::filesystem::path file = std::filesystem::path(HM_SCREENSHOT_DIR) / name;
        target_.SaveScreenshot(engine::World::Current(), file.string() + ".png");
        return shot;
    }
    // Pixels in the object's screen rect that differ from its corner pixel: something was drawn.
    static int DrawnPixels(const engine::Texture2D& shot, const engine::GameObject& object) {
        const auto* rect = dynamic_cast<const engine::RectTransform*>(&object.transform());
        const engine::Rect r = rect->worldRect();
        const engine::Color corner = shot.GetPixel(static_cast<int>(r.x), static_cast<int>(r.y));
        int drawn = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); y += 2) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); x += 2) {
                const engine::Color c = shot.GetPixel(x, y);
                drawn += (c.r != corner.r || c.g != corner.g || c.b != corner.b) ? 1 : 0;
            }
        }
        return drawn;
    }
    engine::GameObject* Find(const std::string& path) {
        engine::GameObject* o = drive_.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }

    engine::SoftwareRenderTarget target_;
};

TEST_F(ScreenshotTest, TheMenuShowsItsTitleAndItsHangulLabels) {
    auto shot = Shoot("menu");
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(DrawnPixels(*shot, *Find("Canvas/TitleArea/Title")), 500);
    EXPECT_GT(DrawnPixels(*shot, *Find("Canvas/StartButton/Label")), 200) << "시작 drawn";
    EXPECT_GT(DrawnPixels(*shot, *Find("Canvas/RecordButton/Label")), 100) << "기록 drawn";

    drive_.Tap(engine::HeadlessDriver::ScreenCenterOf(*Find("Canvas/SettingsButton")));
    auto settings = Shoot("menu-settings");
    EXPECT_TRUE(Find("Canvas/SettingsLayer")->activeInHierarchy());
    EXPECT_GT(DrawnPixels(*settings, *Find("Canvas/SettingsLayer/Panel/Heading")), 100);
}

TEST_F(ScreenshotTest, TheStageShowsItsPictureBubbleAndThenItsClearScreen) {
    drive_.Tap(engine::HeadlessDriver::ScreenCenterOf(*Find("Canvas/StartButton")));
    drive_.RunSeconds(1.2);
    auto stage = Shoot("stage-bubble");
    ASSERT_NE(stage, nullptr);
    // 10000 samples stand for about 40000 screen pixels, far more than a label or a thin frame
    // would give.
    EXPECT_GT(DrawnPixels(*stage, *Find("Canvas/Picture")), 10000);
    EXPECT_GT(DrawnPixels(*stage, *Find("Canvas/TalkBubble/Layer/Text")), 200);

    drive_.Tap({540.0f, 300.0f});
    drive_.RunSeconds(0.5);
    PictureUI* picture = drive_.FindComponent<PictureUI>();
    const engine::Vector2 answer = picture->PixelToClickPos(picture->FindAnswerPixel());
    drive_.Tap({answer.x + 0.5f, answer.y + 0.5f});
    drive_.RunSeconds(0.3);
    // Taken only for the saved picture; nothing is measured in it.
    Shoot("stage-touch-effect");
    ASSERT_TRUE(
        drive_.RunUntil([&] { return Find("Canvas/Result/Layer")->activeInHierarchy(); }, 5.0));
    drive_.RunSeconds(0.3);
    auto result = Shoot("stage-result-clear");
    EXPECT_GT(DrawnPixels(*result, *Find("Canvas/Result/Layer/TitleClear")), 300);
    // Together with the 0.3 s above, 0.8 s have passed since the banner appeared, which outlasts
    // the 0.5 s for which Next can be locked.
    drive_.RunSeconds(0.5);
    // The popup comes with only some results. It has to be closed when present, since it would
    // take the tap meant for Next.
    if (Find("Canvas/CentorBanner/Layer")->activeInHierarchy()) {
        Shoot("stage-centre-banner");
        drive_.Tap(
            engine::HeadlessDriver::ScreenCenterOf(*Find("Canvas/CentorBanner/Layer/Close")));
    }
    drive_.Tap(engine::HeadlessDriver::ScreenCenterOf(*Find("Canvas/Result/Layer/Next")));
    // No tap completes the script here, so the wait gives it time to write itself out before its
    // pixels are counted.
    drive_.RunSeconds(3.0);
    auto clear = Shoot("stage-clear-screen");
    EXPECT_GT(DrawnPixels(*clear, *Find("Canvas/Clear/Layer/Viewport")), 5000) << "the close-up";
    EXPECT_GT(DrawnPixels(*clear, *Find("Canvas/Clear/Layer/Script")), 500) << "the Hangul script";
}

TEST_F(ScreenshotTest, TheRecordScreenListsItsStages) {
    drive_.Tap(engine::HeadlessDriver::ScreenCenterOf(*Find("Canvas/RecordButton")));
    drive_.RunFrames(3);
    auto shot = Shoot("record");
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(DrawnPixels(*shot, *Find("Canvas/Count")), 200);
    // The list's rect is sampled as a whole, so this shows that rows were drawn but not how many.
    EXPECT_GT(DrawnPixels(*shot, *Find("Canvas/List")), 5000);
}

}  // namespace
}  // namespace game

#endif  // HM_HAVE_SDL
