#include <gtest/gtest.h>

#include <filesystem>

#include "app/ServiceOverlay.h"
#include "app/WindowedSession.h"
#include "services/ads/BannerArea.h"
#include "tests/app/MiniGame.h"
#include "tests/support/EnvScope.h"

namespace app::testing {
namespace {

TEST(ServiceOverlayTest, PanelsFollowWhatTheServicesShow) {
    services::AdState ads;
    ads.banner = {true, true, services::BannerPosition::Bottom,
                  services::BannerType::MediumRectangle};
    services::BannerViewState centre;
    centre.size = services::AdSize::MediumRectangle();
    centre.position = services::AdPosition::Center;
    centre.loaded = true;
    services::BannerViewState hidden = centre;
    hidden.shown = false;
    services::BannerViewState loading = centre;
    loading.loaded = false;
    services::BannerViewState top;
    top.size = services::AdSize::Banner();
    top.position = services::AdPosition::TopRight;
    top.loaded = true;
    ads.views = {centre, hidden, loading, top};
    ads.rewardedPlaying = true;
    ads.rewardedSecondsLeft = 1.5;

    engine::OverlayState state;
    ServiceOverlay::Fill(ads, services::ShareRequest{"Hollowmere", "https://store", "Hollowmere"},
                         state);
    ASSERT_EQ(state.banners.size(), 3U);
    // A medium rectangle is 300 x 250 dp at 3 pixels a dp.
    EXPECT_EQ(state.banners[0].rect, (engine::Rect{90.0f, 0.0f, 900.0f, 750.0f}));
    EXPECT_EQ(state.banners[0].rect, services::BottomBannerArea());
    EXPECT_EQ(state.banners[1].rect, services::CenterBannerArea());
    EXPECT_EQ(state.banners[2].rect,
              (engine::Rect{1080.0f - 960.0f, 1920.0f - 150.0f, 960.0f, 150.0f}));
    EXPECT_TRUE(state.rewardedShowing);
    EXPECT_DOUBLE_EQ(state.rewardedSecondsLeft, 1.5);
    EXPECT_FALSE(state.interstitialShowing);
    EXPECT_TRUE(state.shareShowing);
    EXPECT_EQ(state.shareText, "https://store");

    // A banner that is hidden again and a dismissed share sheet leave no panel.
    ads.banner.shown = false;
    ads.views.clear();
    ads.rewardedPlaying = false;
    ads.interstitialShowing = true;
    ServiceOverlay::Fill(ads, std::nullopt, state);
    EXPECT_TRUE(state.banners.empty());
    EXPECT_TRUE(state.interstitialShowing);
    EXPECT_FALSE(state.shareShowing);
    EXPECT_EQ(state.shareText, "");
}

TEST(WindowedRunTest, AWindowedRunOfSomeFramesClosesAndSavesItsLastFrame) {
    MiniGame game;
    const std::filesystem::path shots = game.root() / "window-shots";
    const std::vector<std::string> args = {
        "--content", game.root().string(), "--data-dir",  game.dataDir().string(), "--frames",
        "3",         "--screenshot-dir",   shots.string()};
    if (!WindowedSession::Available()) {
        const MiniGame::Run run = MiniGame::Program(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("built without the SDL backend"), std::string::npos) << run.err;
        return;
    }
    // SDL's dummy drivers: a window and audio without a display or a sound card.
    engine::testing::EnvScope env;
    env.Set("SDL_VIDEODRIVER", "dummy");
    env.Set("SDL_AUDIODRIVER", "dummy");
    const MiniGame::Run run = MiniGame::Program(args);
    EXPECT_EQ(run.status, 0) << run.err;
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) {
        pictures += entry.path().extension() == ".png" ? 1 : 0;
    }
    EXPECT_EQ(pictures, 1);
    // The window's data folder holds the launch's prefs.
    EXPECT_NE(MiniGame::Program({"prefs", "list", "--data-dir", game.dataDir().string()})
                  .out.find("IsFirstPlay int 1"),
              std::string::npos);
}

}  // namespace
}  // namespace app::testing
