#include <gtest/gtest.h>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/RichText.h"
#include "game/GameApp.h"

namespace game {
namespace {

class BundledContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::StaticState::ResetAll();
        engine::Application::SetSystemLanguage("en");
        engine::Application::ForceReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        app_.reset();
        engine::Application::ResetForTests();
    }
    bool Start() {
        GameAppOptions options;
        options.contentDir = HM_CONTENT_DIR;
        options.seed = 7;
        app_ = std::make_unique<GameApp>(backend_, options);
        std::string error;
        const bool ok = app_->Start(error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }

    engine::HeadlessBackend backend_;
    engine::HeadlessDriver drive_{backend_};
    std::unique_ptr<GameApp> app_;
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
    EXPECT_EQ(text->text(), "Record\n0 / 12");
}

}  // namespace
}  // namespace game
