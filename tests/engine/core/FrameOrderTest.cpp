// One frame in which every step of the frame loop has something to do, each noting itself in a
// journal: the journal is the order of the steps, and any two steps that trade places change
// it. What makes each step's note depend on its place:
//   1. the backend notes its poll and hands out a press and the frame's duration;
//   2. a report is due at the game time this frame reaches, so it is delivered only after the
//      clock has moved;
//   3. a component created between frames starts;
//   4. the dispatcher notes the press;
//   5. every started component updates (the newcomer too); one of them destroys an object and
//      asks for the next screen;
//   6. a routine waits for a flag set before the frame;
//   7. the backend notes the draw;
//   8. the destroyed object goes (it is kept across screens, so only the removal can end it),
//      the next screen is built, then the frame's end is raised.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/CodeSceneSource.h"
#include "engine/core/Backend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputState.h"
#include "engine/core/World.h"
#include "tests/engine/core/Journal.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr double kStep = 0.1;

class JournalBackend final : public Backend {
public:
    explicit JournalBackend(Journal& journal) : journal_(journal) {}
    bool pressNext = false;

    double BeginFrame(InputState& input) override {
        journal_.Add("backend", "BeginFrame");
        if (pressNext) {
            pressNext = false;
            input.AddPointerEvent({PointerEvent::Kind::Press, {10.0f, 10.0f}});
        }
        return kStep;
    }
    void Draw(World&) override { journal_.Add("backend", "Draw"); }

private:
    Journal& journal_;
};

class JournalDispatcher final : public PointerDispatcher {
public:
    explicit JournalDispatcher(Journal& journal) : journal_(journal) {}
    void Dispatch(const InputState& input) override {
        if (input.pointerEventCount > 0) {
            journal_.Add("pointer", "Dispatch");
        }
    }

private:
    Journal& journal_;
};

// Notes its Start, Update and OnDestroy, and runs what it is given in Start and Update.
class StepProbe : public Component {
public:
    StepProbe(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    std::function<void(StepProbe&)> onStart;
    std::function<void()> onUpdate;

protected:
    void Start() override {
        journal_.Add(tag_, "Start");
        if (onStart) {
            onStart(*this);
        }
    }
    void Update() override {
        journal_.Add(tag_, "Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void OnDestroy() override { journal_.Add(tag_, "OnDestroy"); }

private:
    Journal& journal_;
    std::string tag_;
};

TEST(FrameOrderTest, EachStepOfAFrameComesInItsPlace) {
    Journal journal;
    JournalBackend backend(journal);
    JournalDispatcher dispatcher(journal);
    CodeSceneSource scenes;
    scenes.Add("First", [](Scene&, std::vector<Component*>&) {});
    scenes.Add("Next", [&](Scene&, std::vector<Component*>&) { journal.Add("screen", "Build"); });
    World world(backend, scenes);
    world.SetPointerDispatcher(&dispatcher);
    ASSERT_TRUE(world.Start("First"));

    // Kept across screens: a component with a routine, and an object to destroy.
    bool flag = false;
    GameObject* keeper = GameObject::Create("keeper");
    world.DontDestroyOnLoad(keeper);
    auto* updater = keeper->AddComponent<StepProbe>(journal, "updater");
    updater->onStart = [&](StepProbe& self) {
        self.StartCoroutine([](Journal& j, const bool& f) -> Routine {
            co_await WaitUntil([&f] { return f; });
            j.Add("routine", "Resume");
        }(journal, flag));
    };
    GameObject* doomed = GameObject::Create("doomed");
    world.DontDestroyOnLoad(doomed);
    doomed->AddComponent<StepProbe>(journal, "doomed");
    world.RunFrame();
    ASSERT_EQ(journal.lines, (Lines{"backend.BeginFrame", "updater.Start", "doomed.Start",
                                    "updater.Update", "doomed.Update", "backend.Draw"}));

    // The next frame, with something for every step.
    GameObject::Create("newcomer")->AddComponent<StepProbe>(journal, "newcomer");
    world.mainThread().PostAt(world.time() + kStep, [&] { journal.Add("report", "Deliver"); });
    backend.pressNext = true;
    flag = true;
    updater->onUpdate = [&] {
        world.Destroy(doomed);
        world.LoadScene("Next");
        updater->onUpdate = nullptr;
    };
    const EventToken frameEnd =
        world.OnFrameEnd.Subscribe([&](double) { journal.Add("world", "OnFrameEnd"); });
    journal.Clear();
    world.RunFrame();
    world.OnFrameEnd.Unsubscribe(frameEnd);

    EXPECT_EQ(journal.lines, (Lines{
                                 "backend.BeginFrame",  // 1
                                 "report.Deliver",      // 2
                                 "newcomer.Start",      // 3
                                 "pointer.Dispatch",    // 4
                                 "updater.Update",      // 5, in creation order
                                 "doomed.Update", "newcomer.Update",
                                 "routine.Resume",      // 6
                                 "backend.Draw",        // 7
                                 "doomed.OnDestroy",    // 8: removal,
                                 "screen.Build",        // the screen change,
                                 "newcomer.OnDestroy",  // which ends the old screen's objects,
                                 "world.OnFrameEnd",    // and the frame's end
                             }));
    EXPECT_EQ(world.activeScene().name(), "Next");
}

}  // namespace
}  // namespace engine::testing
