// The back key on the bundled stage screen: an open panel closes first, as a phone's back button
// closes the topmost dialog; only then does the key leave the screen.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "game/GameApp.h"
#include "tests/e2e/support/BundledGameTest.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

class BackKeyPanelsTest : public testing::BundledGameTest {
protected:
    void Press(const std::string& path) {
        engine::GameObject* object = drive_.Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->activeInHierarchy()) << path;
        drive_.Tap(engine::HeadlessDriver::ScreenCenterOf(*object));
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* object = drive_.Find(path);
        return object != nullptr && object->activeInHierarchy();
    }

    engine::testing::TempDir folder_{"back-key"};
};

TEST_F(BackKeyPanelsTest, TheVideoQuestionClosesBeforeTheStageIsLeft) {
    GameAppOptions options;
    options.contentDir = HM_CONTENT_DIR;
    options.dataDir = folder_.path() / "data";
    app_ = std::make_unique<GameApp>(backend_, options);
    const engine::Result<> started = app_->Start();
    ASSERT_TRUE(started) << started.error();
    drive_.RunSeconds(0.5);
    Press("Canvas/StartButton");
    drive_.RunSeconds(0.2);
    drive_.Tap({540.0f, 420.0f});
    drive_.RunSeconds(0.5);
    drive_.Tap({20.0f, 20.0f});  // a miss
    ASSERT_TRUE(drive_.RunUntil([&] { return Shown("Canvas/Result/Layer"); }, 5.0));
    drive_.RunSeconds(0.7);
    if (Shown("Canvas/CentorBanner/Layer")) {
        Press("Canvas/CentorBanner/Layer/Close");
    }
    Press("Canvas/Result/Layer/Next");
    Press("Canvas/Fail/Layer/Ask");
    ASSERT_TRUE(Shown("Canvas/Fail/Layer/Question"));

    drive_.PressBack();
    drive_.RunFrames(1);
    EXPECT_FALSE(Shown("Canvas/Fail/Layer/Question"));
    EXPECT_TRUE(Shown("Canvas/Fail/Layer")) << "the fail screen stays";
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "StageScene");

    drive_.PressBack();
    drive_.RunFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
}

}  // namespace
}  // namespace game
