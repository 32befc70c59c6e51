#include "engine/assets/Animator.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

// Quarter-second frames against a 0.75 s clip: exact in binary floating point.
class AnimatorTest : public testing::WorldFixture {
protected:
    AnimatorTest() {
        backend_.SetStep(0.25);
        MakeWorld();
        animator = GameObject::Create("Glow")->AddComponent<Animator>();
        animator->clip = std::make_shared<AnimationClip>("Pulse", 0.75f, AnimationLook::Pulse);
    }

    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlaysFromEnableAndHoldsAtTheEnd) {
    const float times[] = {0.25f, 0.5f, 0.75f, 0.75f};
    const float normalized[] = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f, 1.0f};
    EXPECT_EQ(animator->time(), 0.0f);
    for (int frame = 0; frame < 4; ++frame) {
        RunFrames(1);
        SCOPED_TRACE(frame);
        EXPECT_EQ(animator->time(), times[frame]);
        EXPECT_FLOAT_EQ(animator->normalizedTime(), normalized[frame]);
    }
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, ALoopingClipStartsOver) {
    animator->loop = true;
    const float times[] = {0.25f, 0.5f, 0.0f, 0.25f, 0.5f};
    for (int frame = 0; frame < 5; ++frame) {
        RunFrames(1);
        SCOPED_TRACE(frame);
        EXPECT_EQ(animator->time(), times[frame]);
        EXPECT_FLOAT_EQ(animator->normalizedTime(), times[frame] / 0.75f);
    }
    EXPECT_TRUE(animator->isPlaying());
}

TEST_F(AnimatorTest, PlayAndReEnablingRestart) {
    RunFrames(2);
    animator->Play();
    EXPECT_EQ(animator->time(), 0.0f);
    RunFrames(1);
    EXPECT_EQ(animator->time(), 0.25f);

    // Time stands still while disabled; enabling plays from the start again.
    animator->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(animator->time(), 0.25f);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->time(), 0.0f);
    RunFrames(1);
    EXPECT_EQ(animator->time(), 0.25f);
}

// Speed scales the clip's time; a speed that is not a positive number holds the clip.
TEST_F(AnimatorTest, SpeedScalesTheClipsTime) {
    const struct {
        float speed;
        float afterTwoFrames;  // seconds into the clip after 0.5 s of game time
    } cases[] = {
        {0.5f, 0.25f},
        {2.0f, 0.75f},
        {0.0f, 0.0f},
        {-1.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases) {
        animator->speed = c.speed;
        animator->Play();
        RunFrames(2);
        EXPECT_EQ(animator->time(), c.afterTwoFrames) << c.speed;
    }
}

}  // namespace
}  // namespace engine
