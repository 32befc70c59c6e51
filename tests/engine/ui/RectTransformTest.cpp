#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/Screen.h"
#include "engine/ui/UiTestWorld.h"

namespace engine::testing {
namespace {

using RectTransformTest = UiTestWorld;

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void ExpectNear(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

struct RectCase {
    const char* name;
    Vector2 parentPivot;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 sizeDelta;
    Vector2 anchoredPosition;
    Rect rect;      // in the child's local space
    Vector2 local;  // the pivot in the parent's local space
    Vector2 world;  // under a parent at (540, 960) scaled (2, 3)
    Rect worldRect;
};

// The parent is 400 x 200.
const RectCase kRectCases[] = {
    {"anchors together at the centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, 50},
     {0, 0},
     {-50, -25, 100, 50},
     {0, 0},
     {540, 960},
     {440, 885, 200, 150}},
    {"lower-left anchor, pivot 0",
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {0, 0},
     {100, 50},
     {10, 20},
     {0, 0, 100, 50},
     {-190, -80},
     {160, 720},
     {160, 720, 200, 150}},
    {"upper-right anchor, pivot 1",
     {0.5f, 0.5f},
     {1, 1},
     {1, 1},
     {1, 1},
     {100, 50},
     {-10, -20},
     {-100, -50, 100, 50},
     {190, 80},
     {920, 1200},
     {720, 1050, 200, 150}},
    {"stretched both ways with a negative size delta",
     {0.5f, 0.5f},
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-20, -40},
     {0, 0},
     {-190, -80, 380, 160},
     {0, 0},
     {540, 960},
     {160, 720, 760, 480}},
    {"stretched across, pivot top-left",
     {0.5f, 0.5f},
     {0, 0.5f},
     {1, 0.5f},
     {0, 1},
     {0, 60},
     {5, -5},
     {0, -60, 400, 60},
     {-195, -5},
     {150, 945},
     {150, 765, 800, 180}},
    {"partly stretched, pivot bottom-right",
     {0.5f, 0.5f},
     {0.25f, 0},
     {0.75f, 1},
     {1, 0},
     {10, 0},
     {0, 0},
     {-210, 0, 210, 200},
     {100, -100},
     {740, 660},
     {320, 660, 420, 600}},
    {"parent pivot at its lower-left",
     {0, 0},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, 50},
     {0, 0},
     {-50, -25, 100, 50},
     {200, 100},
     {940, 1260},
     {840, 1185, 200, 150}},
    {"parent pivot at its upper-right",
     {1, 1},
     {0, 0},
     {0, 0},
     {0.5f, 0.5f},
     {100, 50},
     {0, 0},
     {-50, -25, 100, 50},
     {-400, -200},
     {-260, 360},
     {-360, 285, 200, 150}},
};

TEST_F(RectTransformTest, RectAndPositionsFollowAnchorsPivotAndSize) {
    for (const RectCase& c : kRectCases) {
        auto parentRect = std::make_unique<RectTransform>();
        parentRect->sizeDelta = {400, 200};
        parentRect->pivot = c.parentPivot;
        GameObject* parent = GameObject::Create("Parent", nullptr, std::move(parentRect));
        RectOf(parent).SetLocalPosition({540, 960, 0});
        RectOf(parent).SetLocalScale({2, 3, 1});

        GameObject* child = GameObject::Create("Child", parent, std::make_unique<RectTransform>());
        RectTransform& rt = RectOf(child);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.anchoredPosition = c.anchoredPosition;

        ExpectNear(rt.rect(), c.rect, c.name);
        const Vector3 local = rt.localPosition();
        ExpectNear(Vector2{local.x, local.y}, c.local, c.name);
        const Vector3 worldPosition = rt.position();
        ExpectNear(Vector2{worldPosition.x, worldPosition.y}, c.world, c.name);
        ExpectNear(rt.worldRect(), c.worldRect, c.name);

        // Setting the local position moves the anchored position by the same amount.
        rt.SetLocalPosition({local.x + 7, local.y - 3, 2});
        ExpectNear(rt.anchoredPosition, {c.anchoredPosition.x + 7, c.anchoredPosition.y - 3},
                   c.name);
        EXPECT_EQ(rt.localPosition().z, 2.0f) << c.name;
        ExpectNear(rt.rect(), c.rect, c.name);
        world().Destroy(parent);
        world().RunFrame();
    }
}

TEST_F(RectTransformTest, WorldCornersStartLowerLeftAndGoClockwise) {
    GameObject* o = MakeRect("R", nullptr, {10, 20}, {30, 40});
    Vector3 corners[4];
    RectOf(o).GetWorldCorners(corners);
    EXPECT_EQ(corners[0], (Vector3{10, 20, 0}));
    EXPECT_EQ(corners[1], (Vector3{10, 60, 0}));
    EXPECT_EQ(corners[2], (Vector3{40, 60, 0}));
    EXPECT_EQ(corners[3], (Vector3{40, 20, 0}));
}

TEST_F(RectTransformTest, UnderAPlainTransformTheParentRectIsAPointAtItsOrigin) {
    GameObject* parent = GameObject::Create("Plain");
    parent->transform().SetLocalPosition({100, 200, 0});
    GameObject* child = GameObject::Create("Child", parent, std::make_unique<RectTransform>());
    RectTransform& rt = RectOf(child);
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};  // stretching over nothing adds nothing
    rt.sizeDelta = {80, 60};
    rt.anchoredPosition = {5, 6};
    ExpectNear(rt.rect(), {-40, -30, 80, 60}, "rect");
    ExpectNear(rt.worldRect(), {65, 176, 80, 60}, "world rect");
}

TEST_F(RectTransformTest, ChangesAboveAreSeenAtOnce) {
    GameObject* root = MakeRect("Root", nullptr, {0, 0}, {400, 200});
    GameObject* mid = GameObject::Create("Mid", root, std::make_unique<RectTransform>());
    RectOf(mid).anchorMin = {0, 0};
    RectOf(mid).anchorMax = {1, 1};
    GameObject* leaf = GameObject::Create("Leaf", mid, std::make_unique<RectTransform>());
    RectOf(leaf).anchorMin = {0, 0};
    RectOf(leaf).anchorMax = {0.5f, 1};
    ExpectNear(RectOf(leaf).worldRect(), {0, 0, 200, 200}, "before");

    RectOf(root).sizeDelta = {600, 100};
    RectOf(root).anchoredPosition = {10, 0};
    ExpectNear(RectOf(leaf).worldRect(), {10, 0, 300, 100}, "after");
}

TEST_F(RectTransformTest, OffsetsMoveTheEdgesOfAStretchedRect) {
    GameObject* parent = MakeRect("Parent", nullptr, {0, 0}, {400, 200});
    GameObject* child = GameObject::Create("Child", parent, std::make_unique<RectTransform>());
    RectTransform& rt = RectOf(child);
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.25f, 0.75f};
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    ExpectNear(rt.worldRect(), {10, 20, 360, 140}, "world rect");
    ExpectNear(rt.offsetMin(), {10, 20}, "offsetMin");
    ExpectNear(rt.offsetMax(), {-30, -40}, "offsetMax");
}

TEST_F(RectTransformTest, ScreenPointToLocalPointInvertsTransformPoint) {
    GameObject* canvas = MakeCanvas("Canvas");
    Screen::SetSize(540, 960);
    world().RunFrame();  // the canvas now scales by 0.5
    GameObject* panel = GameObject::Create("Panel", canvas, std::make_unique<RectTransform>());
    RectOf(panel).anchorMin = {0.2f, 0.1f};
    RectOf(panel).anchorMax = {0.2f, 0.1f};
    RectOf(panel).pivot = {0, 1};
    RectOf(panel).sizeDelta = {300, 100};
    RectOf(panel).anchoredPosition = {-15, 33};
    RectOf(panel).SetLocalScale({2, 1.5f, 1});
    GameObject* leaf = GameObject::Create("Leaf", panel, std::make_unique<RectTransform>());
    RectOf(leaf).anchoredPosition = {12, -7};
    const RectTransform& rt = RectOf(leaf);

    const Vector2 points[] = {{0, 0}, {10, -20}, {-123.5f, 77.25f}, {1000, -1000}, {0.5f, 0.25f}};
    for (const Vector2 p : points) {
        const Vector3 screen = rt.TransformPoint({p.x, p.y, 0});
        Vector2 local;
        ASSERT_TRUE(
            RectTransform::ScreenPointToLocalPointInRectangle(rt, {screen.x, screen.y}, local));
        EXPECT_NEAR(local.x, p.x, 1e-3f);
        EXPECT_NEAR(local.y, p.y, 1e-3f);
    }

    // One point by hand: the canvas is at (270, 480) scaled 0.5 with a 1080 x 1920 rect; the
    // panel's pivot is at (-540 + 216 - 15, -960 + 192 + 33) = (-339, -735) in canvas units and
    // its rect is (0, -100, 300, 100). The leaf's pivot is at (150 + 12, -50 - 7) in the panel,
    // scaled (2, 1.5): (-339 + 324, -735 - 85.5) = (-15, -820.5) in canvas units, which is
    // (270 - 7.5, 480 - 410.25) on screen.
    Vector2 origin;
    RectTransform::ScreenPointToLocalPointInRectangle(rt, {262.5f, 69.75f}, origin);
    ExpectNear(origin, {0, 0}, "hand-computed origin");
}

}  // namespace
}  // namespace engine::testing
