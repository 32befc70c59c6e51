#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/UiTestWorld.h"

namespace engine::testing {
namespace {

class VerticalLayoutGroupTest : public UiTestWorld {
protected:
    VerticalLayoutGroupTest() {
        GameObject* canvas = MakeCanvas("Canvas");
        // 300 wide, its top edge at (500, 1000) on screen.
        list = GameObject::Create("List", canvas, std::make_unique<RectTransform>());
        RectTransform& rt = RectOf(list);
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {300, 400};
        rt.anchoredPosition = {500, 1000};
        for (const float height : {50.0f, 60.0f, 70.0f}) {
            GameObject* item = MakeRect("Item", list, {-999, 999}, {100, height});
            RectOf(item).pivot = {0.5f, 0.5f};
            items.push_back(item);
        }
        group = list->AddComponent<VerticalLayoutGroup>();
        group->spacing = 4;
        group->padding = {5, 15, 10, 20};  // left, right, top, bottom
    }

    Vector2 Centre(GameObject* o) { return RectOf(o).worldRect().center(); }

    GameObject* list;
    std::vector<GameObject*> items;
    VerticalLayoutGroup* group;
};

TEST_F(VerticalLayoutGroupTest, StacksChildrenFromTheTop) {
    world().RunFrame();
    // Inner width 280 from x = 355; the items are centred in it: x = 355 + 140.
    EXPECT_EQ(Centre(items[0]), (Vector2{495, 1000 - 10 - 25}));
    EXPECT_EQ(Centre(items[1]), (Vector2{495, 1000 - 64 - 30}));
    EXPECT_EQ(Centre(items[2]), (Vector2{495, 1000 - 128 - 35}));
    EXPECT_EQ(RectOf(items[2]).rect().height, 70.0f);  // sizes are kept
    EXPECT_EQ(RectOf(list).rect().height, 400.0f);
}

TEST_F(VerticalLayoutGroupTest, AlignmentWidthControlAndFittedHeight) {
    group->childAlignment = Alignment::BottomRight;
    world().RunFrame();
    // Content is 188 high in an inner height of 370: 182 free above it.
    EXPECT_EQ(RectOf(items[0]).worldRect(), (Rect{535, 1000 - 192 - 50, 100, 50}));

    group->controlChildWidth = true;
    group->fitHeight = true;
    world().RunFrame();
    EXPECT_EQ(RectOf(list).rect().height, 10.0f + 50 + 4 + 60 + 4 + 70 + 20);
    EXPECT_EQ(RectOf(items[0]).worldRect(), (Rect{355, 940, 280, 50}));
    EXPECT_EQ(RectOf(items[2]).worldRect(), (Rect{355, 802, 280, 70}));
}

TEST_F(VerticalLayoutGroupTest, FollowsChangesOfItsChildren) {
    group->fitHeight = true;
    world().RunFrame();

    items[0]->SetActive(false);  // skipped, and the others move up
    RectOf(items[1]).sizeDelta = {100, 100};
    world().RunFrame();
    EXPECT_EQ(RectOf(items[1]).worldRect(), (Rect{445, 890, 100, 100}));
    EXPECT_EQ(RectOf(items[2]).worldRect(), (Rect{445, 816, 100, 70}));
    EXPECT_EQ(RectOf(list).rect().height, 10.0f + 100 + 4 + 70 + 20);

    GameObject* added = MakeRect("Added", list, {0, 0}, {100, 30});
    world().RunFrame();
    EXPECT_EQ(RectOf(added).worldRect(), (Rect{445, 816 - 4 - 30, 100, 30}));

    // Moving a child by hand is undone by the next layout.
    RectOf(added).anchoredPosition = {0, 0};
    world().RunFrame();
    EXPECT_EQ(RectOf(added).worldRect(), (Rect{445, 782, 100, 30}));
}

}  // namespace
}  // namespace engine::testing
