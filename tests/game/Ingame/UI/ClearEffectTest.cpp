#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AudioRecorder.h"
#include "engine/core/Time.h"
#include "game/Ingame/UI/ClearEffect.h"
#include "tests/game/support/GameTestWorld.h"
#include "tests/game/support/TestAudio.h"

namespace game {
namespace {

constexpr const char* kEffectScreen = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Effect", "rect": {"sizeDelta": [100, 100]},
     "components": [{"type": "Image"}, {"type": "Animator", "clip": "Fx/touch"},
                    {"type": "ClearEffect", "_animaitor": "Canvas/Effect", "_clip": "Fx/touch",
                     "_audioClip": "Sounds/touch"}]}]}]})";

class ClearEffectTest : public testing::GameTestWorld {
protected:
    void SetUp() override { engine::AudioDevice::SetCurrent(&recorder_); }
    void TearDown() override {
        GameTestWorld::TearDown();
        engine::AudioDevice::SetCurrent(nullptr);
    }
    engine::AudioRecorder recorder_;
};

TEST_F(ClearEffectTest, TheEffectEndsOnTheFirstFramePastTwiceItsClipAndThenIsGone) {
    // Steps of 1/64 s add up exactly in floats, so 96 frames are exactly 1.5 s.
    backend_.SetStep(1.0 / 64.0);
    testing::WriteSilentWav(content_, "Resources/Sounds/touch.wav", 0.2);
    content_.WriteLayout("StageScene", kEffectScreen);
    struct Case {
        const char* what;
        float clipLength;
        int endFrame;  // the frame in which OnDestroy is raised
    };
    const Case cases[] = {
        {"0.75 s: not at exactly 1.5 s, at the next frame", 0.75f, 97},
        {"no length: at its first frame", 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content_.WriteText("Resources/Fx/touch.anim",
                           "{\"length\": " + std::to_string(c.clipLength) + "}");
        recorder_.Clear();
        ASSERT_TRUE(Launch("StageScene"));
        auto* effect = drive().FindComponent<ClearEffect>();
        ASSERT_NE(effect, nullptr);
        int raised = 0;
        std::uint64_t raisedFrame = 0;
        bool markedBeforeRaise = false;
        bool stillThereAtRaise = false;
        effect->OnDestroy.Subscribe([&] {
            ++raised;
            raisedFrame = engine::Time::frameCount();
            engine::GameObject* object = drive().Find("Canvas/Effect");
            stillThereAtRaise = object != nullptr;
            markedBeforeRaise = object != nullptr && object->destroyPending();
        });

        drive().RunFrames(c.endFrame - 1);
        EXPECT_EQ(raised, 0);
        ASSERT_NE(drive().Find("Canvas/Effect"), nullptr);
        drive().RunFrames(1);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(raisedFrame, static_cast<std::uint64_t>(c.endFrame));
        EXPECT_TRUE(stillThereAtRaise);
        EXPECT_TRUE(markedBeforeRaise);
        EXPECT_EQ(drive().Find("Canvas/Effect"), nullptr);  // removed at the end of that frame
        drive().RunFrames(3);
        EXPECT_EQ(raised, 1);

        // Its sound played once, when it started.
        ASSERT_FALSE(recorder_.entries().empty());
        EXPECT_EQ(recorder_.entries().front().kind, engine::AudioRecorder::Kind::OneShot);
        EXPECT_EQ(recorder_.entries().front().clip, "touch");
    }
}

}  // namespace
}  // namespace game
