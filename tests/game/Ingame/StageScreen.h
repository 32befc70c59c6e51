#pragma once

// A whole stage screen of the tests' own: the picture, the touch-effect layer, the talk bubble,
// the result banner, the clear screen, the fail screen with its ad question, the centre banner
// popup, the two simple panels and the stage flow wired to all of them. Stages come from
// TestContent::WriteStage: a 200 x 300 picture shown at 400 x 600 in the screen's centre, so
// that the black answer box covers screen x 440..640, y 860..1060 and the red Script box the
// lower-left corner.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/headless/HeadlessDriver.h"
#include "engine/assets/AudioRecorder.h"
#include "engine/core/MathTypes.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "game/Ingame/GameManager.h"
#include "game/Ingame/StageManager.h"
#include "game/Managers/AdManager.h"
#include "services/ServiceHub.h"
#include "tests/game/support/GameTestWorld.h"
#include "tests/game/support/SceneLookup.h"
#include "tests/game/support/TestAudio.h"

namespace game::testing {

inline constexpr const char* kStageScreen = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Picture", "rect": {"sizeDelta": [400, 600]},
     "components": [{"type": "Image"}, {"type": "PictureUI"}]},
    {"name": "Effects", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
    {"name": "BackToMenu", "rect": {"sizeDelta": [160, 100], "anchoredPosition": [-400, 850]},
     "components": [{"type": "Image"}, {"type": "Button"}]},

    {"name": "Bubble", "rect": {"sizeDelta": [600, 200], "anchoredPosition": [0, -460]},
     "components": [{"type": "ShortTalkUI", "_talkUITemplate": "TalkBubble",
                     "_layer": "Canvas/Bubble/Layer", "_moveY": 100}],
     "children": [{"name": "Layer", "active": false, "rect": {"sizeDelta": [600, 200]},
                   "components": [{"type": "RichText", "text": "Something is wrong here."}]}]},

    {"name": "Result",
     "components": [{"type": "ResultUI", "_layer": "Canvas/ResultLayer",
                     "_backGround": "Canvas/ResultLayer/Background",
                     "_backGroundClearSprite": null, "_backGroundFailSprite": null,
                     "_resultTextClearImage": "Canvas/ResultLayer/ClearTitle",
                     "_resultTextFailImage": "Canvas/ResultLayer/FailTitle",
                     "_nextButton": "Canvas/ResultLayer/Next",
                     "_nextButtonImage": "Canvas/ResultLayer/Next",
                     "_buttonClearSprite": null, "_buttonFailSprite": null,
                     "_sparkleAnimation": "Canvas/ResultLayer/Sparkle"}]},
    {"name": "ResultLayer", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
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
       {"name": "Next", "rect": {"sizeDelta": [300, 120], "anchoredPosition": [0, -700]},
        "components": [{"type": "Image"}, {"type": "Button"}]}]},

    {"name": "Clear",
     "components": [{"type": "ClearUI", "_pictureUI": "Canvas/Picture",
                     "_layer": "Canvas/ClearLayer",
                     "_answerImage": "Canvas/ClearLayer/Frame/Viewport/Answer",
                     "_answerImageLayer": "Canvas/ClearLayer/Frame/Viewport",
                     "_nextStageButton": "Canvas/ClearLayer/Next",
                     "_scriptText": "Canvas/ClearLayer/Script"}]},
    {"name": "ClearLayer", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
     "children": [
       {"name": "Frame", "rect": {"sizeDelta": [350, 350], "anchoredPosition": [0, 500]},
        "children": [
         {"name": "Viewport", "rect": {},
          "components": [{"type": "UISizer", "_sizerType": "inside", "_sizeRate": [1, 1]}],
          "children": [{"name": "Answer", "rect": {},
                        "components": [{"type": "Image", "raycastTarget": false}]}]}]},
       {"name": "Script", "rect": {"sizeDelta": [800, 200], "anchoredPosition": [0, -450]},
        "components": [{"type": "RichText"}]},
       {"name": "Next", "active": false,
        "rect": {"sizeDelta": [300, 120], "anchoredPosition": [300, -800]},
        "components": [{"type": "Image"}, {"type": "Button"}]}]},

    {"name": "Fail",
     "components": [{"type": "FailUI", "_stageManager": "Canvas/Stage",
                     "_pictureUI": "Canvas/Picture", "_layer": "Canvas/FailLayer",
                     "_retryButton": "Canvas/FailLayer/Retry",
                     "_adQuestionLayer": "Canvas/FailLayer/Question",
                     "_adQuestionButton": "Canvas/FailLayer/Ask",
                     "_viewAdQuestionYesButton": "Canvas/FailLayer/Question/Yes",
                     "_viewAdQuestionNoButton": "Canvas/FailLayer/Question/No"}]},
    {"name": "FailLayer", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
     "children": [
       {"name": "Retry", "rect": {"sizeDelta": [240, 120], "anchoredPosition": [-300, -600]},
        "components": [{"type": "Image"}, {"type": "Button"}]},
       {"name": "Ask", "rect": {"sizeDelta": [240, 120], "anchoredPosition": [0, -600]},
        "components": [{"type": "Image"}, {"type": "Button"}]},
       {"name": "Question", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
        "children": [
          {"name": "Yes", "rect": {"sizeDelta": [240, 120], "anchoredPosition": [-200, -800]},
           "components": [{"type": "Image"}, {"type": "Button"}]},
          {"name": "No", "rect": {"sizeDelta": [240, 120], "anchoredPosition": [200, -800]},
           "components": [{"type": "Image"}, {"type": "Button"}]}]}]},

    {"name": "CentreBanner",
     "components": [{"type": "CentorBannerUI", "_layer": "Canvas/CentreLayer",
                     "_closeButton": "Canvas/CentreLayer/Close"}]},
    {"name": "CentreLayer", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
     "children": [{"name": "Close", "rect": {"sizeDelta": [120, 120],
                                              "anchoredPosition": [400, 700]},
                   "components": [{"type": "Image"}, {"type": "Button"}]}]},

    {"name": "TempClear",
     "components": [{"type": "TempClearUI", "_nextButtonLayer": "Canvas/TempClearNext",
                     "_answerLayer": "Canvas/TempClearAnswer",
                     "_image": "Canvas/TempClearAnswer/Picture",
                     "_text": "Canvas/TempClearAnswer/Script",
                     "_nextButton": "Canvas/TempClearNext/Next",
                     "_closeButton": "Canvas/TempClearAnswer/Close"}]},
    {"name": "TempClearNext", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
     "children": [{"name": "Next", "rect": {"sizeDelta": [200, 100],
                                             "anchoredPosition": [-300, 400]},
                   "components": [{"type": "Image"}, {"type": "Button"}]}]},
    {"name": "TempClearAnswer", "active": false,
     "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
     "children": [
       {"name": "Picture", "rect": {"sizeDelta": [200, 200], "anchoredPosition": [0, 600]},
        "components": [{"type": "Image", "raycastTarget": false}]},
       {"name": "Script", "rect": {"sizeDelta": [600, 100], "anchoredPosition": [0, 400]},
        "components": [{"type": "RichText"}]},
       {"name": "Close", "rect": {"sizeDelta": [200, 100], "anchoredPosition": [300, 400]},
        "components": [{"type": "Image"}, {"type": "Button"}]}]},

    {"name": "TempFail",
     "components": [{"type": "TempFailUI", "_layer": "Canvas/TempFailLayer",
                     "_retryButton": "Canvas/TempFailLayer/Retry",
                     "_menuButton": "Canvas/TempFailLayer/Menu"}]},
    {"name": "TempFailLayer", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
     "children": [
       {"name": "Retry", "rect": {"sizeDelta": [200, 100], "anchoredPosition": [-300, 400]},
        "components": [{"type": "Image"}, {"type": "Button"}]},
       {"name": "Menu", "rect": {"sizeDelta": [200, 100], "anchoredPosition": [300, 400]},
        "components": [{"type": "Image"}, {"type": "Button"}]}]},

    {"name": "Stage",
     "components": [{"type": "StageManager", "_pictureUI": "Canvas/Picture",
                     "_backToMenuButton": "Canvas/BackToMenu", "_resultUI": "Canvas/Result",
                     "_scriptUI": "Canvas/Clear", "_failUI": "Canvas/Fail",
                     "_touchEffect": "TouchEffect", "_shortTalkUI": "Canvas/Bubble",
                     "_touchEffectLayer": "Canvas/Effects",
                     "_centorBannerUI": "Canvas/CentreBanner",
                     "_clearSound": "Sounds/clear", "_failSound": "Sounds/fail"},
                    {"type": "BackButtonHandler", "_sceneName": "MenuScene"}]}
  ]}
]})";

inline constexpr const char* kTouchEffectTemplate = R"({"name": "TouchEffect",
  "rect": {"sizeDelta": [120, 120]},
  "components": [{"type": "Image", "raycastTarget": false},
                 {"type": "Animator", "clip": "Fx/touch"},
                 {"type": "ClearEffect", "_animaitor": "#Animator", "_clip": "Fx/touch",
                  "_audioClip": "Sounds/touch"}]})";

inline constexpr const char* kTalkBubbleTemplate = R"({"name": "TalkBubble",
  "rect": {"sizeDelta": [600, 200]},
  "components": [{"type": "ShortTalkUI", "_layer": "Layer", "_moveY": 100}],
  "children": [{"name": "Layer", "active": false, "rect": {"sizeDelta": [600, 200]}}]})";

// Screen points on the stage picture and on nothing.
inline constexpr engine::Vector2 kAnswerPoint{540.0f, 960.0f};    // mask pixel (100, 150): black
inline constexpr engine::Vector2 kScriptPoint{380.0f, 700.0f};    // mask pixel (20, 20): red
inline constexpr engine::Vector2 kNoEventPoint{700.0f, 1220.0f};  // mask pixel (180, 280): white
inline constexpr engine::Vector2 kOffPicture{100.0f, 100.0f};

class StageScreenTest : public GameTestWorld {
protected:
    void SetUp() override {
        engine::AudioDevice::SetCurrent(&audio_);
        WriteContent(5);
    }
    void TearDown() override {
        GameTestWorld::TearDown();
        engine::AudioDevice::SetCurrent(nullptr);
    }

    void WriteContent(int stageCount) {
        content_.WriteMinimalGame(stageCount);
        for (const char* table : {"UITextTable", "CharacterName"}) {
            content_.WriteText(std::string("StringTables/") + table + ".json",
                               R"({"entries": {}})");
        }
        content_.WriteText("Resources/Fx/touch.anim", R"({"length": 0.25, "look": "Pulse"})");
        content_.WriteText("Resources/Fx/sparkle.anim", R"({"length": 0.5, "look": "Sparkle"})");
        WriteSilentWav(content_, "Resources/Sounds/touch.wav", 0.1);
        WriteSilentWav(content_, "Resources/Sounds/clear.wav", 0.2);
        WriteSilentWav(content_, "Resources/Sounds/fail.wav", 0.2);
        content_.WriteLayout("StageScene", kStageScreen);
        content_.WriteLayout("MenuScene", R"({"objects": []})");
        content_.WriteLayout("RecordScene", R"({"objects": []})");
        content_.WriteTemplate("TouchEffect", kTouchEffectTemplate);
        content_.WriteTemplate("TalkBubble", kTalkBubbleTemplate);
    }

    // A launch on the menu with the ad platforms started (as the menu's banner has them), then
    // the stage screen for `stage`, as the start button opens it; runs its first frames.
    void PlayStage(std::int32_t stage, const services::AdScript& ads = {}) {
        ASSERT_TRUE(Launch("MenuScene"));
        // Made while the first screen is created, as the menu's texts make it, so that a fresh
        // store starts with nothing cleared (-1).
        (void)GameManager::Instance();
        audio_.Clear();
        ASSERT_TRUE(services::ServiceHub::AdSimulation().SetScript(ads));
        (void)AdManager::Instance();
        ASSERT_TRUE(drive().RunUntil([] { return AdManager::Instance().IsLoaded(); }, 5.0));
        GameManager::Instance().selectedStageIndex = stage;
        engine::SceneManager::LoadScene("StageScene");
        drive().RunFrames(2);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "StageScene");
    }

    StageManager& Stage() const { return ComponentAt<StageManager>(driver_, "Canvas/Stage"); }
    engine::GameObject& Object(const std::string& path) const {
        return ObjectAt(driver_, "Canvas/" + path);
    }
    bool Shown(const std::string& path) const { return Object(path).activeInHierarchy(); }
    void Press(const std::string& button) {
        drive().Tap(engine::HeadlessDriver::ScreenCenterOf(Object(button)));
    }
    // The touch effects alive now.
    std::size_t Effects() const { return Object("Effects").children().size(); }

    // Closes the opening bubble with a tap off the picture and waits past the arming delay.
    void DismissTalkAndArm() {
        ASSERT_TRUE(Shown("Bubble/Layer")) << "the stage opens with its talk bubble";
        drive().Tap(kOffPicture);
        ASSERT_EQ(drive().Find("Canvas/Bubble"), nullptr);
        drive().RunSeconds(0.35);
    }
    // Seeds the random source so that the next banner draw chooses the centre popup or not.
    static void ChooseCentreBanner(bool centre) {
        for (std::uint32_t seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            if ((engine::Random::Range(0, 2) == 0) == centre) {
                engine::Random::InitState(seed);
                return;
            }
        }
    }
    // Taps `point` on the armed picture and runs until the result banner is up.
    void TapAndAwaitResult(engine::Vector2 point, bool centreBanner = false) {
        ChooseCentreBanner(centreBanner);
        drive().Tap(point);
        ASSERT_TRUE(drive().RunUntil([this] { return Shown("ResultLayer"); }, 3.0));
        ASSERT_EQ(Stage()._isShowedCentorBanner, centreBanner);
    }
    // Waits out the clear script's typing, then leaves the clear screen by its next button.
    void LeaveClearScreen() {
        ASSERT_TRUE(Shown("ClearLayer"));
        drive().RunSeconds(1.0);
        Press("ClearLayer/Next");
    }
    // The one-shot sounds played so far, by clip name.
    int Played(const std::string& clip) const {
        int count = 0;
        for (const auto& entry : audio_.entries()) {
            count += entry.kind == engine::AudioRecorder::Kind::OneShot && entry.clip == clip;
        }
        return count;
    }
    static std::int32_t Pref(const char* key) { return engine::PlayerPrefs::GetInt(key, -100); }

    engine::AudioRecorder audio_;
};

}  // namespace game::testing
