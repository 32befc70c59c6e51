#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Animator.h"
#include "engine/ui/Image.h"
#include "game/Ingame/UI/ResultUI.h"
#include "game/Managers/AdManager.h"
#include "services/ServiceHub.h"
#include "tests/game/support/GameTestWorld.h"
#include "tests/game/support/SceneLookup.h"

namespace game {
namespace {

// The result banner: a hidden layer with a background, two titles, a next button and a
// sparkle.
constexpr const char* kBannerScreen = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Result",
     "components": [{"type": "ResultUI", "_layer": "Canvas/Layer",
                     "_backGround": "Canvas/Layer/Background",
                     "_backGroundClearSprite": "Sprites/bgClear",
                     "_backGroundFailSprite": "Sprites/bgFail",
                     "_resultTextClearImage": "Canvas/Layer/ClearTitle",
                     "_resultTextFailImage": "Canvas/Layer/FailTitle",
                     "_nextButton": "Canvas/Layer/Next", "_nextButtonImage": "Canvas/Layer/Next",
                     "_buttonClearSprite": "Sprites/nextClear",
                     "_buttonFailSprite": "Sprites/nextFail",
                     "_sparkleAnimation": "Canvas/Layer/Sparkle"}]},
    {"name": "Layer", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
     "children": [
       {"name": "Background", "rect": {"sizeDelta": [900, 900]},
        "components": [{"type": "Image", "raycastTarget": false}]},
       {"name": "ClearTitle", "rect": {"sizeDelta": [600, 100], "anchoredPosition": [0, 300]},
        "components": [{"type": "Image", "raycastTarget": false}]},
       {"name": "FailTitle", "rect": {"sizeDelta": [600, 100], "anchoredPosition": [0, 300]},
        "components": [{"type": "Image", "raycastTarget": false}]},
       {"name": "Sparkle", "rect": {"sizeDelta": [600, 600]},
        "components": [{"type": "Image", "raycastTarget": false},
                       {"type": "Animator", "clip": "Fx/sparkle"},
                       {"type": "SparkleAnimation", "_clip": "Fx/sparkle"}]},
       {"name": "Next", "rect": {"sizeDelta": [300, 150], "anchoredPosition": [0, -300]},
        "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})";

class ResultUITest : public testing::GameTestWorld {
protected:
    void SetUp() override {
        const auto flat = [](int, int) { return engine::Color::White(); };
        for (const char* name : {"bgClear", "bgFail", "nextClear", "nextFail"}) {
            content_.WritePng(std::string("Resources/Sprites/") + name + ".png", 4, 4, flat);
        }
        content_.WriteText("Resources/Fx/sparkle.anim", R"({"length": 0.5, "look": "Sparkle"})");
        content_.WriteLayout("StageScene", kBannerScreen);
    }
    void Start() {
        ASSERT_TRUE(Launch("StageScene"));
        drive().RunFrames(1);
        result_ = drive().FindComponent<ResultUI>();
        ASSERT_NE(result_, nullptr);
    }
    [[nodiscard]] engine::GameObject* Find(const std::string& path) const {
        return &testing::ObjectAt(driver_, "Canvas/Layer/" + path);
    }
    [[nodiscard]] std::string SpriteOf(const std::string& path) const {
        const auto& sprite =
            testing::ComponentAt<engine::Image>(driver_, "Canvas/Layer/" + path).sprite;
        return sprite ? sprite->name() : std::string("(none)");
    }
    void TapNext() { drive().Tap(engine::HeadlessDriver::ScreenCenterOf(*Find("Next"))); }

    ResultUI* result_ = nullptr;
};

TEST_F(ResultUITest, EachLookShowsItsPicturesItsTitleAndTheSparkleOnlyOnAClear) {
    struct Case {
        bool isSuccess;
        const char* background;
        const char* button;
    };
    for (const Case& c : {Case{true, "bgClear", "nextClear"}, Case{false, "bgFail", "nextFail"}}) {
        SCOPED_TRACE(c.isSuccess ? "clear look" : "fail look");
        Start();
        ASSERT_FALSE(testing::ObjectAt(drive(), "Canvas/Layer").activeSelf());
        result_->OpenUI(c.isSuccess);
        EXPECT_TRUE(testing::ObjectAt(drive(), "Canvas/Layer").activeSelf());
        EXPECT_EQ(SpriteOf("Background"), c.background);
        EXPECT_EQ(SpriteOf("Next"), c.button);
        EXPECT_EQ(Find("ClearTitle")->activeSelf(), c.isSuccess);
        EXPECT_EQ(Find("FailTitle")->activeSelf(), !c.isSuccess);
        EXPECT_EQ(Find("Sparkle")->activeSelf(), c.isSuccess);
        // Opening neither locks the next button nor asks for a banner.
        EXPECT_TRUE(result_->clickEnable);
        drive().RunFrames(2);
        EXPECT_FALSE(services::ServiceHub::AdSimulation().State().banner.shown);
    }
}

TEST_F(ResultUITest, TheNextButtonClosesOnlyWhileEnabledAndRunsOnCloseInOrder) {
    Start();
    result_->OpenUI(true);
    std::vector<std::string> calls;
    result_->OnClose.Subscribe([&] { calls.emplace_back("clear screen"); });
    result_->OnClose.Subscribe([&] { calls.emplace_back("interstitial"); });

    result_->clickEnable = false;
    TapNext();
    EXPECT_TRUE(calls.empty());  // dropped, not kept for later
    EXPECT_TRUE(testing::ObjectAt(drive(), "Canvas/Layer").activeSelf());
    result_->clickEnable = true;
    drive().RunFrames(1);
    EXPECT_TRUE(calls.empty());

    TapNext();
    EXPECT_EQ(calls, (std::vector<std::string>{"clear screen", "interstitial"}));
    EXPECT_FALSE(testing::ObjectAt(drive(), "Canvas/Layer").activeSelf());
}

TEST_F(ResultUITest, TheBannerRequestIsTheBottomMediumRectangle) {
    Start();
    (void)AdManager::Instance();
    drive().RunFrames(1);  // the simulated ad layer reports its start-up
    ASSERT_TRUE(AdManager::Instance().IsLoaded());
    result_->ShowBanner();
    const auto& banner = services::ServiceHub::AdSimulation().State().banner;
    EXPECT_TRUE(banner.shown);
    EXPECT_EQ(banner.position, services::BannerPosition::Bottom);
    EXPECT_EQ(banner.type, services::BannerType::MediumRectangle);
}

TEST_F(ResultUITest, TheSparklePlaysOnceEachTimeItIsShown) {
    Start();
    result_->OpenUI(true);
    engine::GameObject* sparkle = Find("Sparkle");
    auto* animator = &testing::ComponentAt<engine::Animator>(drive(), "Canvas/Layer/Sparkle");
    auto* image = &testing::ComponentAt<engine::Image>(drive(), "Canvas/Layer/Sparkle");
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(image->enabled());
    drive().RunSeconds(0.45);
    EXPECT_TRUE(image->enabled());
    drive().RunSeconds(0.1);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(image->enabled());
    EXPECT_TRUE(sparkle->activeSelf());  // only the picture and the animation stop

    sparkle->SetActive(false);
    sparkle->SetActive(true);
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(image->enabled());
    drive().RunSeconds(0.55);
    EXPECT_FALSE(image->enabled());
}

}  // namespace
}  // namespace game
