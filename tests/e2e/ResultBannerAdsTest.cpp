// The bundled stage screen's result banner and the ads around it, as a player meets them: no
// ad comes up over a control that can be pressed, and a control that does nothing is silent.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/assets/AudioRecorder.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/GameApp.h"
#include "game/Ingame/StageManager.h"
#include "game/Ingame/UI/PictureUI.h"
#include "services/ServiceHub.h"
#include "services/ads/BannerArea.h"
#include "tests/e2e/support/BundledGameTest.h"
#include "tests/support/TempDir.h"

#ifdef HM_HAVE_SDL
#include "backends/sdl/OverlayState.h"
#endif

namespace game {
namespace {

class ResultBannerAdsTest : public testing::BundledGameTest {
protected:
    void TearDown() override {
        engine::AudioDevice::SetCurrent(nullptr);
        BundledGameTest::TearDown();
    }
    // The first stage, armed, with the banner loading after `bannerLoad` seconds.
    void ArmFirstStage(double bannerLoad) {
        GameAppOptions options;
        options.contentDir = HM_CONTENT_DIR;
        options.dataDir = folder_.path() / "data";
        app_ = std::make_unique<GameApp>(backend_, options);
        const engine::Result<> started = app_->Start();
        ASSERT_TRUE(started) << started.error();
        engine::AudioDevice::SetCurrent(&audio_);
        services::AdScript ads = services::ServiceHub::AdSimulation().script();
        ads.bannerLoadLatency = bannerLoad;
        ASSERT_TRUE(services::ServiceHub::AdSimulation().SetScript(ads));
        drive_.RunSeconds(0.5);
        Press("Canvas/StartButton");
        drive_.RunSeconds(0.2);
        drive_.Tap({540.0f, 420.0f});
        drive_.RunSeconds(0.5);
    }
    // A miss, its verdict shown with the centre banner chosen.
    void MissWithTheCentreBanner() {
        for (std::uint32_t seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            if (engine::Random::Range(0, 2) == 0) {
                engine::Random::InitState(seed);
                break;
            }
        }
        drive_.Tap({20.0f, 20.0f});
        ASSERT_TRUE(drive_.RunUntil([&] { return Shown("Canvas/Result/Layer"); }, 5.0));
        ASSERT_TRUE(drive_.FindComponent<StageManager>()->_isShowedCentorBanner);
    }
    void Press(const std::string& path) {
        engine::GameObject* object = drive_.Find(path);
        ASSERT_NE(object, nullptr) << path;
        drive_.Tap(engine::HeadlessDriver::ScreenCenterOf(*object));
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* object = drive_.Find(path);
        return object != nullptr && object->activeInHierarchy();
    }
    int Clicks() const {
        int count = 0;
        for (const auto& entry : audio_.entries()) {
            count += entry.kind == engine::AudioRecorder::Kind::OneShot &&
                     entry.clip.find("ButtonClick") != std::string::npos;
        }
        return count;
    }

    engine::testing::TempDir folder_{"result-ads"};
    engine::AudioRecorder audio_;
};

TEST_F(ResultBannerAdsTest, ALockedNextButtonIsSilentAndThePopupComesUpClearOfIt) {
    ArmFirstStage(0.1);
    MissWithTheCentreBanner();
    // Presses every 0.12 s on the locked button: no click, no close.
    const int before = Clicks();
    for (int i = 0; i < 3; ++i) {
        Press("Canvas/Result/Layer/Next");
        drive_.RunSeconds(0.08);
    }
    EXPECT_EQ(Clicks(), before) << "a press that does nothing makes no sound";
    EXPECT_TRUE(Shown("Canvas/Result/Layer"));

    ASSERT_TRUE(drive_.RunUntil([&] { return Shown("Canvas/CentorBanner/Layer"); }, 2.0));
#ifdef HM_HAVE_SDL
    // Where the desktop and the phone put the centre and the bottom banner.
    const auto* next = dynamic_cast<const engine::RectTransform*>(
        &drive_.Find("Canvas/Result/Layer/Next")->transform());
    ASSERT_NE(next, nullptr);
    const engine::Rect button = next->worldRect();
    for (const engine::Rect ad : {services::CenterBannerArea(), services::BottomBannerArea()}) {
        const bool overlaps = button.x < ad.x + ad.width && ad.x < button.x + button.width &&
                              button.y < ad.y + ad.height && ad.y < button.y + button.height;
        EXPECT_FALSE(overlaps) << "the banner at y " << ad.y << ".." << ad.y + ad.height
                               << " covers Next at y " << button.y << ".."
                               << button.y + button.height;
    }
#endif
    Press("Canvas/CentorBanner/Layer/Close");
    Press("Canvas/Result/Layer/Next");
    EXPECT_EQ(Clicks(), before + 2) << "the close and the working Next click";
    EXPECT_TRUE(Shown("Canvas/Fail/Layer"));
}

TEST_F(ResultBannerAdsTest, APopupThatHasNotShownByTheTimeTheResultClosesNeverShows) {
    ArmFirstStage(2.0);
    MissWithTheCentreBanner();
    drive_.RunSeconds(0.6);
    ASSERT_FALSE(Shown("Canvas/CentorBanner/Layer")) << "its banner is still loading";
    Press("Canvas/Result/Layer/Next");
    ASSERT_TRUE(Shown("Canvas/Fail/Layer"));
    drive_.RunSeconds(3.0);  // the banner loads meanwhile
    EXPECT_FALSE(Shown("Canvas/CentorBanner/Layer")) << "not over the fail screen's buttons";
    Press("Canvas/Fail/Layer/Retry");
    drive_.RunFrames(2);
    EXPECT_FALSE(Shown("Canvas/Fail/Layer"));
}

}  // namespace
}  // namespace game
