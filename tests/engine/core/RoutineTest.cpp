#include <gtest/gtest.h>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/WorldFixture.h"

namespace engine::testing {
namespace {

// Starts a routine from its Start step and notes the frame of each resumption.
class Waiter : public Component {
public:
    std::function<Routine(Waiter&)> body;
    std::vector<std::uint64_t> frames;
    bool finished = false;

protected:
    void Start() override { StartCoroutine(body(*this)); }
};

class RoutineTest : public WorldFixture {
protected:
    void SetUp() override {
        scenes_.Add("Empty", [](Scene&, std::vector<Component*>&) {});
        StartWorld("Empty");
    }
    Waiter* MakeWaiter(std::function<Routine(Waiter&)> body) {
        auto* w = GameObject::Create("waiter")->AddComponent<Waiter>();
        w->body = std::move(body);
        return w;
    }
};

TEST_F(RoutineTest, SecondsWaitsResumeInTheFirstFrameAtOrPastTheirEndAtSixtyFramesPerSecond) {
    // Started in frame 1 (game time 1/60): a wait of d resumes in the first frame k with
    // k / 60 >= 1 / 60 + d.
    struct Case {
        double seconds;
        std::uint64_t frame;
    };
    for (const Case c : {Case{0.03, 3}, Case{0.3, 19}, Case{0.5, 31}, Case{0.0, 1}}) {
        Waiter* w = MakeWaiter([d = c.seconds](Waiter& self) -> Routine {
            co_await WaitForSeconds(d);
            self.frames.push_back(Time::frameCount());
        });
        const std::uint64_t startFrame = World::Current().frameCount() + 1;
        RunFrames(40);
        ASSERT_EQ(w->frames.size(), 1u) << c.seconds;
        EXPECT_EQ(w->frames[0] - startFrame + 1, c.frame) << "wait of " << c.seconds << " s";
    }
}

TEST_F(RoutineTest, TheFirstStepRunsAtOnceAndNextFrameWaitsOneFrame) {
    std::vector<std::string> steps;
    Waiter* w = MakeWaiter([&](Waiter& self) -> Routine {
        steps.push_back("first");
        self.frames.push_back(Time::frameCount());
        co_await NextFrame{};
        self.frames.push_back(Time::frameCount());
        co_await NextFrame{};
        self.frames.push_back(Time::frameCount());
    });
    RunFrames(1);
    EXPECT_EQ(steps, std::vector<std::string>{"first"});
    RunFrames(3);
    EXPECT_EQ(w->frames, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST_F(RoutineTest, ConditionAndAsyncOperationWaitsResumeWhenTheyHold) {
    bool open = false;
    AsyncOperation op;
    Waiter* w = MakeWaiter([&](Waiter& self) -> Routine {
        co_await WaitUntil([&] { return open; });
        self.frames.push_back(Time::frameCount());
        co_await op;
        self.frames.push_back(Time::frameCount());
    });
    RunFrames(3);
    open = true;
    RunFrames(2);
    World::Current().mainThread().Post([op]() mutable { op.Complete(); });
    RunFrames(1);
    EXPECT_EQ(w->frames, (std::vector<std::uint64_t>{4, 6}));
}

TEST_F(RoutineTest, ARoutineEndsWithItsComponentOrItsObjectButNotWhenOnlyDisabled) {
    int ticks[3] = {0, 0, 0};
    auto counting = [&](int index) {
        return [&ticks, index](Waiter&) -> Routine {
            for (;;) {
                ++ticks[index];
                co_await NextFrame{};
            }
        };
    };
    Waiter* destroyed = MakeWaiter(counting(0));
    Waiter* deactivated = MakeWaiter(counting(1));
    Waiter* disabled = MakeWaiter(counting(2));
    RunFrames(2);
    World::Current().Destroy(&destroyed->gameObject());
    deactivated->gameObject().SetActive(false);
    disabled->SetEnabled(false);
    const int before[3] = {ticks[0], ticks[1], ticks[2]};
    RunFrames(3);
    EXPECT_EQ(ticks[0], before[0] + 1);  // resumed once more in the frame of its destruction
    EXPECT_EQ(ticks[1], before[1]);
    EXPECT_EQ(ticks[2], before[2] + 3);
    EXPECT_EQ(World::Current().routines().count(), 1u);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsSafely) {
    Waiter* w = MakeWaiter([](Waiter& self) -> Routine {
        co_await NextFrame{};
        self.gameObject().SetActive(false);
        self.finished = true;  // still runs: the frame is freed once the routine suspends
        co_await NextFrame{};
        self.frames.push_back(99);
    });
    RunFrames(4);
    EXPECT_TRUE(w->finished);
    EXPECT_TRUE(w->frames.empty());
    EXPECT_EQ(World::Current().routines().count(), 0u);
}

}  // namespace
}  // namespace engine::testing
