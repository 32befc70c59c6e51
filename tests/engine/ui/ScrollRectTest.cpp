#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiTestWorld.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::testing {
namespace {

// A 400 x 300 viewport at (100, 200) holding a list of ten 100-high buttons: 1000 high, so it
// scrolls by 700.
class ScrollRectTest : public UiTestWorld {
protected:
    ScrollRectTest() {
        GameObject* canvas = MakeCanvas("Canvas");
        view = MakeRect("Scroll View", canvas, {100, 200}, {400, 300});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        content = GameObject::Create("Content", view, std::make_unique<RectTransform>());
        RectTransform& rt = RectOf(content);
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        auto* layout = content->AddComponent<VerticalLayoutGroup>();
        layout->fitHeight = true;
        layout->controlChildWidth = true;
        for (int i = 0; i < 10; ++i) {
            GameObject* item = MakeRect("Item", content, {0, 0}, {0, 100});
            item->AddComponent<Image>();
            item->AddComponent<Button>()->onClick.Subscribe([this] { ++clicks; });
        }
        scroll->content = &rt;
        world().RunFrame();
    }

    float ContentTop() { return RectOf(content).worldRect().yMax(); }

    // One frame with the wheel turned by `notches` over `at`.
    void Wheel(Vector2 at, float notches) {
        backend_.nextInput().scrollPosition = at;
        backend_.nextInput().scrollDelta = {0.0f, notches};
        world().RunFrame();
    }

    void Drag(Vector2 from, Vector2 to) {
        Press(from);
        MoveTo({from.x + (to.x - from.x) * 0.5f, from.y + (to.y - from.y) * 0.5f});
        MoveTo(to);
        Release(to);
    }

    GameObject* view;
    GameObject* content;
    ScrollRect* scroll;
    int clicks = 0;
};

TEST_F(ScrollRectTest, StartsAtTheTop) {
    EXPECT_EQ(RectOf(content).rect().height, 1000.0f);
    EXPECT_EQ(ContentTop(), 500.0f);
    EXPECT_EQ(scroll->normalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointerWithinBounds) {
    Drag({300, 300}, {300, 440});
    EXPECT_EQ(ContentTop(), 640.0f);
    EXPECT_NEAR(scroll->normalizedPosition(), 1.0f - 140.0f / 700.0f, 1e-5f);
    EXPECT_EQ(clicks, 0);  // the press became a drag

    Drag({300, 250}, {300, 1900});  // far past the end: the bottom meets the viewport's
    EXPECT_EQ(ContentTop(), 1200.0f);
    EXPECT_EQ(scroll->normalizedPosition(), 0.0f);

    scroll->SetNormalizedPosition(0.5f);
    ASSERT_EQ(ContentTop(), 850.0f);
    Drag({300, 450}, {300, 10});  // past the start
    EXPECT_EQ(ContentTop(), 500.0f);
    EXPECT_EQ(scroll->normalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, ASmallMoveIsStillATapOnAnItem) {
    Drag({300, 450}, {303, 455});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ContentTop(), 500.0f);
}

TEST_F(ScrollRectTest, SettingTheNormalizedPositionMovesTheContent) {
    scroll->SetNormalizedPosition(0.5f);
    EXPECT_EQ(ContentTop(), 850.0f);
    EXPECT_EQ(scroll->normalizedPosition(), 0.5f);
    scroll->SetNormalizedPosition(-3.0f);
    EXPECT_EQ(scroll->normalizedPosition(), 0.0f);

    // Items scrolled out of the viewport cannot be pressed where they would lie.
    Tap({300, 150});
    EXPECT_EQ(clicks, 0);
    Tap({300, 250});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, TheWheelOverTheListScrollsItByNotchesWithinBounds) {
    scroll->scrollSensitivity = 100.0f;
    Wheel({300, 300}, -2.0f);  // towards the user: on down the list
    EXPECT_EQ(ContentTop(), 700.0f);
    Wheel({300, 300}, 0.5f);
    EXPECT_EQ(ContentTop(), 650.0f);
    Wheel({300, 300}, -40.0f);
    EXPECT_EQ(ContentTop(), 1200.0f) << "the bottom meets the viewport's";
    Wheel({300, 300}, 40.0f);
    EXPECT_EQ(ContentTop(), 500.0f);
    Wheel({700, 300}, -2.0f);  // beside the list
    EXPECT_EQ(ContentTop(), 500.0f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTest, ContentThatShrinksIsKeptInBoundsAndShortContentSitsAtTheTop) {
    scroll->SetNormalizedPosition(0.0f);
    for (std::size_t i = 2; i < content->children().size(); ++i) {
        content->children()[i]->SetActive(false);
    }
    world().RunFrame();
    world().RunFrame();
    EXPECT_EQ(RectOf(content).rect().height, 200.0f);
    EXPECT_EQ(ContentTop(), 500.0f);
    EXPECT_EQ(scroll->normalizedPosition(), 1.0f);
    Drag({300, 450}, {300, 300});
    EXPECT_EQ(ContentTop(), 500.0f);
}

}  // namespace
}  // namespace engine::testing
