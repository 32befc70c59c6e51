#include <gtest/gtest.h>

#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/assets/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RichText.h"
#include "game/GameApp.h"
#include "game/Ingame/GameManager.h"
#include "game/Ingame/UI/ClearEffect.h"
#include "game/Ingame/UI/PictureUI.h"
#include "services/ServiceHub.h"
#include "services/ads/AdSimulation.h"
#include "tests/e2e/support/BundledGameTest.h"

namespace game {
namespace {

class BundledContentTest : public testing::BundledGameTest {
protected:
    bool Start() {
        GameAppOptions options;
        options.contentDir = HM_CONTENT_DIR;
        options.seed = 7;
        app_ = std::make_unique<GameApp>(backend_, options);
        const engine::Result<> started = app_->Start();
        EXPECT_TRUE(started) << started.error();
        return started.ok();
    }
};

TEST_F(BundledContentTest, EveryScreenOfTheBundledContentBuildsAndRuns) {
    engine::LogCapture log;
    ASSERT_TRUE(Start());
    drive_.RunSeconds(1.0);
    for (const char* screen : {"RecordScene", "StageScene", "MenuScene"}) {
        engine::SceneManager::LoadScene(screen);
        drive_.RunSeconds(1.0);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), screen);
    }
    for (const auto& line : log.lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.message;
    }
}

TEST_F(BundledContentTest, TheRecordScreenListsEveryStageOnAFreshInstall) {
    ASSERT_TRUE(Start());
    drive_.RunFrames(2);
    engine::GameObject* record = drive_.Find("Canvas/RecordButton");
    ASSERT_NE(record, nullptr);
    drive_.Tap(engine::HeadlessDriver::ScreenCenterOf(*record));
    drive_.RunFrames(2);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "RecordScene");
    engine::GameObject* count = drive_.Find("Canvas/Count");
    ASSERT_NE(count, nullptr);
    const auto* text = count->GetComponent<engine::RichText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(),
              "Record\n0 / " + std::to_string(game::GameManager::Instance().StageCount()));
}

// The bottom banner belongs to the result and fail screens: none covers the menu's controls or
// the stage picture and its opening talk, though advertising has started.
TEST_F(BundledContentTest, NoBannerCoversTheMenuOrAStageBeforeItsResult) {
    ASSERT_TRUE(Start());
    drive_.RunSeconds(1.0);
    const services::AdState& ads = services::ServiceHub::AdSimulation().State();
    EXPECT_TRUE(ads.initialized);
    EXPECT_FALSE(ads.banner.visible());
    engine::GameObject* start = drive_.Find("Canvas/StartButton");
    ASSERT_NE(start, nullptr);
    drive_.Tap(engine::HeadlessDriver::ScreenCenterOf(*start));
    drive_.RunSeconds(1.0);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "StageScene");
    EXPECT_FALSE(ads.banner.visible());
}

// A device language the string tables lack keeps its own language for every text that has it:
// the menu sets no string-table language of its own over the device's.
TEST_F(BundledContentTest, AGermanDeviceKeepsGermanTextsAfterTheMenuHasStarted) {
    engine::Application::SetSystemLanguage("de");
    ASSERT_TRUE(Start());
    drive_.RunSeconds(1.0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("localeIndex", -1), 3);
    engine::GameObject* label = drive_.Find("Canvas/RecordButton/Label");
    ASSERT_NE(label, nullptr);
    const auto* text = label->GetComponent<engine::RichText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Fortschritt");
}

// The touch effect lives twice its clip's length before the verdict; its look moves for all of
// that time instead of standing still for the second half.
TEST_F(BundledContentTest, TheTouchEffectsLookLastsItsWholeLife) {
    ASSERT_TRUE(Start());
    drive_.RunSeconds(0.5);
    engine::GameObject* start = drive_.Find("Canvas/StartButton");
    ASSERT_NE(start, nullptr);
    drive_.Tap(engine::HeadlessDriver::ScreenCenterOf(*start));
    drive_.RunSeconds(0.2);
    drive_.Tap({540.0f, 300.0f});  // closes the opening talk
    drive_.RunSeconds(0.5);
    PictureUI* picture = drive_.FindComponent<PictureUI>();
    ASSERT_NE(picture, nullptr);
    const engine::Vector2 corner = picture->PixelToClickPos(picture->FindAnswerPixel());
    drive_.Tap({corner.x + 0.5f, corner.y + 0.5f});
    ASSERT_TRUE(
        drive_.RunUntil([&] { return drive_.FindComponent<ClearEffect>() != nullptr; }, 1.0));
    engine::Animator* animator =
        drive_.FindComponent<ClearEffect>()->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    const double born = engine::Time::timeAsDouble();
    int framesStill = 0;  // alive with the look already at its end
    while (drive_.FindComponent<ClearEffect>() != nullptr &&
           engine::Time::timeAsDouble() - born < 5.0) {
        if (animator->normalizedTime() >= 1.0f) {
            ++framesStill;
        }
        drive_.RunFrames(1);
    }
    const double life = engine::Time::timeAsDouble() - born;
    EXPECT_GT(life, 1.0);
    EXPECT_LE(framesStill, 2) << "the look ended before the effect's " << life << " s life";
}

}  // namespace
}  // namespace game
