#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/Ingame/UI/ClearUI.h"
#include "game/Ingame/UI/PictureUI.h"
#include "game/Localization/XmlLocalization/Localizer.h"
#include "game/Managers/AdManager.h"
#include "game/ScriptableData/StageData.h"
#include "services/ServiceHub.h"
#include "tests/game/support/GameTestWorld.h"
#include "tests/game/support/SceneLookup.h"
#include "tests/support/Results.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

// The clear screen over a stage picture: a hidden layer with the close-up's viewport (sized by a
// UISizer to fill a square frame of `viewport` units), the script text and the next-stage
// button, which the screen shows itself.
std::string ClearScreen(int viewport) {
    const std::string layout = R"({"objects": [
      {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Picture", "rect": {"sizeDelta": [100, 100]},
         "components": [{"type": "Image"}, {"type": "PictureUI"}]},
        {"name": "Clear",
         "components": [{"type": "ClearUI", "_pictureUI": "Canvas/Picture",
                         "_layer": "Canvas/ClearLayer",
                         "_answerImage": "Canvas/ClearLayer/Frame/Viewport/Answer",
                         "_answerImageLayer": "Canvas/ClearLayer/Frame/Viewport",
                         "_nextStageButton": "Canvas/ClearLayer/Next",
                         "_scriptText": "Canvas/ClearLayer/Script"}]},
        {"name": "ClearLayer", "active": false,
         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "children": [
          {"name": "Frame", "rect": {"sizeDelta": [VIEWPORT, VIEWPORT]}, "children": [
            {"name": "Viewport", "rect": {},
             "components": [{"type": "UISizer", "_sizerType": "inside", "_sizeRate": [1, 1]}],
             "children": [
              {"name": "Answer", "rect": {},
               "components": [{"type": "Image", "raycastTarget": false}]}]}]},
          {"name": "Script", "rect": {"sizeDelta": [800, 300], "anchoredPosition": [0, 500]},
           "components": [{"type": "RichText"}]},
          {"name": "Next", "active": false,
           "rect": {"sizeDelta": [300, 150], "anchoredPosition": [0, -700]},
           "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})";
    std::string out = layout;
    for (std::size_t at = out.find("VIEWPORT"); at != std::string::npos;
         at = out.find("VIEWPORT")) {
        out.replace(at, 8, std::to_string(viewport));
    }
    return out;
}

class ClearUITest : public testing::GameTestWorld {
protected:
    // Stage 1 of `width` x `height` pixels whose black answer box is centred on `answer`, with
    // the Korean clear script `script`; the clear screen is ready to open.
    void Start(int width, int height, engine::Vector2Int answer, int viewport,
               const std::string& script = "정답") {
        content_.WriteStage(1, width, height,
                            {answer.x - 10, answer.y - 10, answer.x + 10, answer.y + 10},
                            {0, 0, 40, 40}, script);
        content_.WriteLayout("StageScene", ClearScreen(viewport));
        ASSERT_TRUE(Launch("StageScene"));
        drive().RunFrames(1);
        Localizer::LocaleChange(Locale::Korean);
        stage_ = engine::testing::LoadedAsset<StageData>("Stages/Stage1");
        ASSERT_NE(stage_, nullptr);
        drive().FindComponent<PictureUI>()->SetImage(stage_->showedSprite, stage_->answerTexture);
        clear_ = drive().FindComponent<ClearUI>();
        ASSERT_NE(clear_, nullptr);
        clear_->SetData(stage_);
        clear_->OnClose.Subscribe([this] { ++closed_; });
    }
    [[nodiscard]] engine::GameObject* Find(const std::string& path) const {
        return &testing::ObjectAt(driver_, "Canvas/ClearLayer/" + path);
    }
    template <class T>
    [[nodiscard]] T& Get(const std::string& path) const {
        return testing::ComponentAt<T>(driver_, "Canvas/ClearLayer/" + path);
    }
    [[nodiscard]] std::string Script() const { return Get<engine::RichText>("Script").text(); }
    [[nodiscard]] engine::RectTransform& AnswerRect() const {
        return dynamic_cast<engine::RectTransform&>(Find("Frame/Viewport/Answer")->transform());
    }
    engine::Button& Next() const { return Get<engine::Button>("Next"); }
    // The texts shown, one entry per change, over `frames` frames.
    std::vector<std::string> TextsOver(int frames) {
        std::vector<std::string> texts{Script()};
        for (int i = 0; i < frames; ++i) {
            drive().RunFrames(1);
            if (Script() != texts.back()) {
                texts.push_back(Script());
            }
        }
        return texts;
    }

    std::shared_ptr<StageData> stage_;
    ClearUI* clear_ = nullptr;
    int closed_ = 0;
};

TEST_F(ClearUITest, TheCloseUpCentresTheAnswerAsFarAsThePictureEdgesAllow) {
    struct Case {
        const char* what;
        int width, height;
        engine::Vector2Int answer;
        int viewport;
        Vector2 size;
        Vector3 position;
    };
    const Case cases[] = {
        // s = 350 / 700; the image is 500 x 500 and may move 75 either way.
        {"an answer near the right edge stops at the edge",
         1000,
         1000,
         {800, 500},
         350,
         {500, 500},
         {-75, 0, 0}},
        {"an answer in the middle", 1000, 1000, {500, 500}, 350, {500, 500}, {0, 0, 0}},
        // s = 1: the image is smaller than the viewport, so the bound is -50 and the lower
        // test, made first, pins every offset below 50 to 50.
        {"a picture smaller than the viewport", 600, 600, {300, 300}, 700, {600, 600}, {50, 50, 0}},
        // 500 x 300 in a 350 viewport: x = 200 stops at 75; y = -125 is below the bound 25.
        {"a wide picture, answer at the top left",
         1000,
         600,
         {100, 550},
         350,
         {500, 300},
         {75, 25, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closed_ = 0;
        Start(c.width, c.height, c.answer, c.viewport);
        ASSERT_EQ(drive().FindComponent<PictureUI>()->FindAnswerPixel(), c.answer);
        int opened = 0;
        clear_->OnOpen.Subscribe([&] { ++opened; });
        clear_->OpenUI();
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(testing::ObjectAt(driver_, "Canvas/ClearLayer").activeSelf());
        const auto& viewportRect =
            dynamic_cast<engine::RectTransform&>(Find("Frame/Viewport")->transform());
        ASSERT_EQ(viewportRect.rect().width, static_cast<float>(c.viewport));
        EXPECT_EQ(AnswerRect().sizeDelta, c.size);
        EXPECT_EQ(AnswerRect().localPosition(), c.position);
        EXPECT_EQ(Get<engine::Image>("Frame/Viewport/Answer").sprite, stage_->showedSprite);
    }
}

TEST_F(ClearUITest, TheScriptIsTypedKeystrokeByKeystrokeThenTheButtonWorks) {
    Start(200, 300, {100, 150}, 350, "한국");
    clear_->OpenUI();
    EXPECT_TRUE(Find("Next")->activeSelf());  // shown at once, working only later
    EXPECT_EQ(Script(), "");                  // the first step runs inside OpenUI
    EXPECT_EQ(TextsOver(20),
              (std::vector<std::string>{"", "ㅎ", "하", "한", "한ㄱ", "한구", "한국"}));
    Next().Press();
    EXPECT_EQ(closed_, 0);
    drive().RunSeconds(0.25);
    Next().Press();
    EXPECT_EQ(closed_, 1);
    EXPECT_FALSE(testing::ObjectAt(driver_, "Canvas/ClearLayer").activeSelf());
    Next().Press();  // the button is hidden with the screen: nothing more
    EXPECT_EQ(closed_, 1);
}

TEST_F(ClearUITest, AnEmptyScriptShowsOneEmptyStepThenPausesBeforeTheButtonWorks) {
    // 1/64 s frames: the step wait of 0.03 s ends on the 2nd frame, the pause of 0.2 s on the
    // 15th (at 0.25 s after opening at 1/64 s).
    backend_.SetStep(1.0 / 64.0);
    Start(200, 300, {100, 150}, 350, "");
    clear_->OpenUI();
    EXPECT_EQ(Script(), "");
    drive().RunFrames(14);
    Next().Press();
    EXPECT_EQ(closed_, 0);
    drive().RunFrames(1);
    Next().Press();
    EXPECT_EQ(closed_, 1);
}

TEST_F(ClearUITest, ANewTouchShowsTheWholeScriptButAHeldFingerDoesNot) {
    Start(200, 300, {100, 150}, 350, "한국");
    // A finger that went down before the screen opened and stays down.
    drive().SetTouchCount(1);
    drive().RunFrames(2);
    clear_->OpenUI();
    drive().RunFrames(4);
    EXPECT_EQ(Script(), "하");

    // Lifted and put down again: a new touch.
    drive().SetTouchCount(0);
    drive().RunFrames(1);
    drive().SetTouchCount(1);
    drive().RunFrames(3);
    EXPECT_EQ(Script(), "한국");
    EXPECT_EQ(closed_, 0);
}

// The desktop delivers a quick tap's press and release in one frame, whose touch count reads 1:
// when that tap's click opens the screen (the result banner's next button), its touch began
// before the typing and must not skip it.
TEST_F(ClearUITest, TheQuickTapWhoseClickOpensTheScreenDoesNotSkipTheTyping) {
    Start(200, 300, {100, 150}, 350, "한국");
    auto* picture = drive().FindComponent<PictureUI>();
    picture->OnClick.Subscribe([this](Vector2, engine::Color) { clear_->OpenUI(); });
    const Vector2 at = engine::HeadlessDriver::ScreenCenterOf(picture->gameObject());
    engine::InputState& next = backend_.nextInput();
    next.touchCount = 1;
    next.pointerPosition = at;
    next.AddPointerEvent({engine::PointerEvent::Kind::Press, at});
    next.AddPointerEvent({engine::PointerEvent::Kind::Release, at});
    drive().RunFrames(1);
    next.touchCount = 0;
    ASSERT_TRUE(Find("Next")->activeInHierarchy()) << "the click opened the screen";
    drive().RunFrames(3);
    EXPECT_NE(Script(), "한국") << "still typing";

    // The next quick tap is a new touch.
    next.touchCount = 1;
    drive().RunFrames(1);
    next.touchCount = 0;
    drive().RunFrames(2);
    EXPECT_EQ(Script(), "한국");
}

TEST_F(ClearUITest, ATapOnTheButtonWhileTypingOnlyShowsTheWholeScript) {
    Start(200, 300, {100, 150}, 350, "한국");
    clear_->OpenUI();
    drive().RunFrames(2);
    const Vector2 button = engine::HeadlessDriver::ScreenCenterOf(*Find("Next"));
    drive().Tap(button);
    drive().RunFrames(2);
    EXPECT_EQ(Script(), "한국");
    EXPECT_EQ(closed_, 0);
    drive().RunSeconds(0.25);
    drive().Tap(button);
    EXPECT_EQ(closed_, 1);
}

TEST_F(ClearUITest, OpeningHidesTheBottomBanner) {
    Start(200, 300, {100, 150}, 350);
    (void)AdManager::Instance();
    drive().RunFrames(1);
    AdManager::Instance().ShowBanner(services::BannerPosition::Bottom,
                                     services::BannerType::MediumRectangle, nullptr);
    ASSERT_TRUE(services::ServiceHub::AdSimulation().State().banner.shown);
    clear_->OpenUI();
    EXPECT_FALSE(services::ServiceHub::AdSimulation().State().banner.shown);
}

}  // namespace
}  // namespace game
