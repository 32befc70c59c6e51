#include "backends/sdl/OverlayRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/sdl/OverlayState.h"
#include "engine/ui/ApproximateTextMeasurer.h"
#include "engine/ui/TextLayout.h"
#include "sdl/SdlTestWorld.h"
#include "services/ads/BannerArea.h"
#include "tests/support/Results.h"

namespace engine::testing {
namespace {

constexpr Rgba kGreenPx{0, 255, 0};

class OverlayRendererTest : public SdlTestWorld {
protected:
    OverlayRendererTest() {
        GameObject* canvas = MakeCanvas("Game");
        AddImage(MakeRect("Fill", canvas, {0, 0}, {1080, 1920}), {0.0f, 1.0f, 0.0f, 1.0f});
    }
    std::shared_ptr<Texture2D> ShootWith(const OverlayState& overlay, const std::string& name) {
        const auto file = ScreenshotPath(name);
        EXPECT_TRUE(target->SaveScreenshot(world(), file, &overlay));
        auto picture = testing::Loaded(Texture2D::FromPngFile(file));
        EXPECT_NE(picture, nullptr);
        return picture;
    }
    static bool Covered(const Texture2D& shot, int x, int y) {
        return !Near(PixelAt(shot, x, y), kGreenPx, 8);
    }
};

TEST_F(OverlayRendererTest, BannersAreLabelledPanelsOverTheGame) {
    OverlayState overlay;
    overlay.banners.push_back({services::BottomBannerArea(), true, "AD"});
    overlay.banners.push_back({services::CenterBannerArea(), false, "AD"});
    auto shot = ShootWith(overlay, "overlay-banner");
    ASSERT_NE(shot, nullptr);
    // 900 x 750 at the bottom centre; the hidden centre banner is not drawn.
    EXPECT_TRUE(Covered(*shot, 100, 10));
    EXPECT_TRUE(Covered(*shot, 980, 740));
    EXPECT_FALSE(Covered(*shot, 80, 10));
    EXPECT_FALSE(Covered(*shot, 540, 760));
    EXPECT_FALSE(Covered(*shot, 540, 1000));
    // The label: light ink on the dark panel.
    const Rgba panel = PixelAt(*shot, 150, 600);
    EXPECT_GT(InkIn(*shot, {200, 200, 680, 400}, panel).count, 2000);
}

TEST_F(OverlayRendererTest, FullScreenAdsCoverTheGameWithTheirCountdownAndClose) {
    struct Case {
        const char* name;
        bool interstitial;
        double seconds;
    };
    const Case cases[] = {{"overlay-interstitial", true, 0.0},
                          {"overlay-rewarded-3s", false, 2.2},
                          {"overlay-rewarded-1s", false, 0.4}};
    std::vector<std::shared_ptr<Texture2D>> shots;
    for (const Case& c : cases) {
        OverlayState overlay;
        overlay.interstitialShowing = c.interstitial;
        overlay.rewardedShowing = !c.interstitial;
        overlay.rewardedSecondsLeft = c.seconds;
        auto shot = ShootWith(overlay, c.name);
        ASSERT_NE(shot, nullptr);
        for (const Vector2 p : {Vector2{5, 5}, Vector2{540, 960}, Vector2{1075, 1915}}) {
            EXPECT_TRUE(Covered(*shot, static_cast<int>(p.x), static_cast<int>(p.y))) << c.name;
        }
        const Rect close = overlay.interstitialClose;
        const Rgba background = PixelAt(*shot, 540, 100);
        EXPECT_GT(InkIn(*shot, close, background).count, 500) << c.name << ": the close X";
        shots.push_back(shot);
    }
    // The countdown line (about a third up the screen) shows the whole seconds left.
    const Rect countdown{100, 560, 880, 180};
    const Rgba background = PixelAt(*shots[1], 540, 100);
    EXPECT_EQ(InkIn(*shots[0], countdown, background).count, 0) << "no countdown without a limit";
    EXPECT_GT(InkIn(*shots[1], countdown, background).count, 1000);
    int differing = 0;
    for (int y = 560; y < 740; ++y) {
        for (int x = 100; x < 980; ++x) {
            differing += PixelAt(*shots[1], x, y) == PixelAt(*shots[2], x, y) ? 0 : 1;
        }
    }
    EXPECT_GT(differing, 50) << "3 s and 1 s read differently";
}

TEST_F(OverlayRendererTest, ShareDialogShowsItsTextAndClose) {
    OverlayState overlay;
    overlay.shareShowing = true;
    overlay.shareText =
        "할로우미어에서 거울 방을 깼어요! 당신도 찾을 수 있을까요?\nhttps://example.com/hollowmere";
    auto shot = ShootWith(overlay, "overlay-share");
    ASSERT_NE(shot, nullptr);
    const Rect& panel = overlay.sharePanel;
    const Rgba paper =
        PixelAt(*shot, static_cast<int>(panel.x) + 20, static_cast<int>(panel.y) + 20);
    EXPECT_GT(paper.r, 200);
    // The text between the title and the button, wrapped inside the panel.
    // Inside the panel's frame: the text between the title and the button, wrapped to fit.
    const Ink text = InkIn(*shot,
                           {panel.x + 10, overlay.shareDismiss.yMax() + 10, panel.width - 20,
                            panel.yMax() - 200 - overlay.shareDismiss.yMax()},
                           paper);
    EXPECT_GT(text.count, 3000);
    EXPECT_GT(text.xMin, static_cast<int>(panel.x) + 30);
    EXPECT_LT(text.xMax, static_cast<int>(panel.xMax()) - 30);
    const Rgba button = PixelAt(*shot, static_cast<int>(overlay.shareDismiss.x) + 8,
                                static_cast<int>(overlay.shareDismiss.y) + 8);
    EXPECT_GT(InkIn(*shot, overlay.shareDismiss, button).count, 500) << "the Close label";
    // The game behind is dimmed.
    const Rgba dimmed = PixelAt(*shot, 30, 1900);
    EXPECT_LT(dimmed.g, 140);
    EXPECT_GT(dimmed.g, 60);
}

// The share text shrinks until its link fits a line whole, rather than break it inside a word.
TEST(OverlayShareTextTest, TheLinkIsNeverBrokenBetweenItsLetters) {
    const ApproximateTextMeasurer measurer;
    std::vector<TextRun> runs(3);
    runs[0].text = "I escaped the mirror room in Hollowmere! Can you?";
    runs[1].lineBreak = true;
    runs[2].text = "https://hollowmere.invalid/store";
    const float linkAt56 = measurer.MeasureWidth(runs[2].text, 56.0f, false);
    TextLayout layout;
    // Too narrow for the link at the largest size, wide enough at a smaller one.
    const float width = linkAt56 * 0.8f;
    const float size = OverlayRenderer::LayOutShareRuns(runs, width, 2000.0f, measurer, layout);
    EXPECT_LT(size, 56.0f);
    bool linkWhole = false;
    for (const TextLine& line : layout.lines()) {
        for (std::size_t k = 0; k < line.fragmentCount; ++k) {
            const TextFragment& f = layout.fragments()[line.firstFragment + k];
            if (f.run == 2) {
                linkWhole = f.begin == 0 && f.end == runs[2].text.size();
            }
        }
    }
    EXPECT_TRUE(linkWhole);
}

}  // namespace
}  // namespace engine::testing
