#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/WorldFixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public WorldFixture {
protected:
    Journal journal_;
};

TEST_F(LifecycleTest, ScreenComponentsAreCreatedInTreeOrderThenStartedThenUpdated) {
    scenes_.Add("One", [this](Scene& scene, std::vector<Component*>& dormant) {
        Recorder* a = AddRecorded(scene, dormant, journal_, "A");
        AddRecorded(scene, dormant, journal_, "B", &a->gameObject());
        AddRecorded(scene, dormant, journal_, "C");
    });
    StartWorld("One");
    EXPECT_EQ(journal_.lines,
              (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}));
    journal_.Clear();
    RunFrames(2);
    EXPECT_EQ(journal_.lines, (Lines{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update",
                                     "C.Update", "A.Update", "B.Update", "C.Update"}));
}

TEST_F(LifecycleTest, AComponentCreatedDuringUpdateStartsNextFrame) {
    Recorder* a = nullptr;
    scenes_.Add("One", [&](Scene& scene, std::vector<Component*>& dormant) {
        a = AddRecorded(scene, dormant, journal_, "A");
    });
    StartWorld("One");
    bool added = false;
    a->onUpdate = [&] {
        if (!added) {
            added = true;
            a->gameObject().AddComponent<Recorder>(journal_, "late");
        }
    };
    journal_.Clear();
    RunFrames(1);
    EXPECT_EQ(journal_.lines, (Lines{"A.Start", "A.Update", "late.Awake", "late.OnEnable"}));
    journal_.Clear();
    RunFrames(1);
    EXPECT_EQ(journal_.lines, (Lines{"late.Start", "A.Update", "late.Update"}));
}

TEST_F(LifecycleTest, AComponentCreatedDuringStartStartsInTheSameFrame) {
    Recorder* a = nullptr;
    scenes_.Add("One", [&](Scene& scene, std::vector<Component*>& dormant) {
        a = AddRecorded(scene, dormant, journal_, "A");
    });
    StartWorld("One");
    a->onStart = [&] { a->gameObject().AddComponent<Recorder>(journal_, "child"); };
    journal_.Clear();
    RunFrames(1);
    EXPECT_EQ(journal_.lines, (Lines{"A.Start", "child.Awake", "child.OnEnable", "child.Start",
                                     "A.Update", "child.Update"}));
}

TEST_F(LifecycleTest, DeactivationDisablesAndActivationEnablesTheSubtree) {
    Recorder* a = nullptr;
    scenes_.Add("One", [&](Scene& scene, std::vector<Component*>& dormant) {
        a = AddRecorded(scene, dormant, journal_, "A");
        AddRecorded(scene, dormant, journal_, "B", &a->gameObject());
    });
    StartWorld("One");
    RunFrames(1);
    journal_.Clear();
    a->gameObject().SetActive(false);
    RunFrames(1);
    a->gameObject().SetActive(true);
    EXPECT_EQ(journal_.lines, (Lines{"A.OnDisable", "B.OnDisable", "A.OnEnable", "B.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsOnAnInactiveObjectAwakeWhenItIsFirstShown) {
    Recorder* a = nullptr;
    scenes_.Add("One", [&](Scene& scene, std::vector<Component*>& dormant) {
        a = AddRecorded(scene, dormant, journal_, "A");
        a->gameObject().SetActive(false);
    });
    StartWorld("One");
    RunFrames(1);
    EXPECT_TRUE(journal_.lines.empty());
    a->gameObject().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(journal_.lines, (Lines{"A.Awake", "A.OnEnable", "A.Start", "A.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Recorder* victim = nullptr;
    Recorder* killer = nullptr;
    Recorder* later = nullptr;
    scenes_.Add("One", [&](Scene& scene, std::vector<Component*>& dormant) {
        killer = AddRecorded(scene, dormant, journal_, "killer");
        victim = AddRecorded(scene, dormant, journal_, "victim");
        later = AddRecorded(scene, dormant, journal_, "later");
    });
    StartWorld("One");
    RunFrames(1);
    Ref<GameObject> handle(&victim->gameObject());
    Ref<Component> componentHandle(victim);
    bool reachedInSameFrame = false;
    killer->onUpdate = [&] { World::Current().Destroy(handle.get()); };
    later->onUpdate = [&] { reachedInSameFrame = static_cast<bool>(handle); };
    journal_.Clear();
    RunFrames(1);
    EXPECT_TRUE(reachedInSameFrame);
    EXPECT_EQ(journal_.lines, (Lines{"killer.Update", "victim.Update", "later.Update",
                                     "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(componentHandle);
    killer->onUpdate = nullptr;
    journal_.Clear();
    RunFrames(1);
    EXPECT_EQ(journal_.lines, (Lines{"killer.Update", "later.Update"}));
}

TEST_F(LifecycleTest, ScreenChangeHappensAtTheEndOfTheFrameAndKeepsSurvivingObjects) {
    static bool flagSetAfterRequest = false;
    bool seenInStart = false;
    Recorder* menu = nullptr;
    scenes_.Add("Menu", [&](Scene& scene, std::vector<Component*>& dormant) {
        menu = AddRecorded(scene, dormant, journal_, "menu");
    });
    scenes_.Add("Stage", [&](Scene& scene, std::vector<Component*>& dormant) {
        Recorder* stage = AddRecorded(scene, dormant, journal_, "stage");
        stage->onStart = [&] { seenInStart = flagSetAfterRequest; };
    });
    StartWorld("Menu");
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Recorder>(journal_, "keeper");
    World::Current().DontDestroyOnLoad(keeper);
    RunFrames(1);

    menu->onUpdate = [&] {
        SceneManager::LoadScene("Nowhere");  // replaced by the later request of the same frame
        SceneManager::LoadScene("Stage");
        flagSetAfterRequest = true;
        journal_.Add("menu", "requested");
    };
    journal_.Clear();
    RunFrames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Stage");
    EXPECT_EQ(journal_.lines,
              (Lines{"menu.Update", "menu.requested", "keeper.Update", "menu.OnDisable",
                     "menu.OnDestroy", "stage.Awake", "stage.OnEnable"}));
    journal_.Clear();
    RunFrames(1);
    EXPECT_TRUE(seenInStart);
    EXPECT_EQ(journal_.lines, (Lines{"stage.Start", "keeper.Update", "stage.Update"}));
}

TEST_F(LifecycleTest, AnUnknownScreenLeavesTheCurrentOneInPlace) {
    scenes_.Add("Menu", [&](Scene& scene, std::vector<Component*>& dormant) {
        AddRecorded(scene, dormant, journal_, "menu");
    });
    StartWorld("Menu");
    SceneManager::LoadScene("Nope");
    RunFrames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    EXPECT_FALSE(World::Current().pendingScene().has_value());
}

TEST_F(LifecycleTest, AStaleHandleNeverResolvesToAReusedSlot) {
    scenes_.Add("Empty", [](Scene&, std::vector<Component*>&) {});
    StartWorld("Empty");
    GameObject* first = GameObject::Create("first");
    Ref<GameObject> stale(first);
    World::Current().Destroy(first);
    RunFrames(1);
    GameObject* second = GameObject::Create("second");  // likely takes the freed slot
    EXPECT_FALSE(stale);
    EXPECT_EQ(Ref<GameObject>(second).get(), second);
}

}  // namespace
}  // namespace engine::testing
