#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestWorld.h"

namespace engine::testing {
namespace {

using CanvasTest = UiTestWorld;

struct ScaleCase {
    int width;
    int height;
    float scale;
};

TEST_F(CanvasTest, ScalesTheReferenceResolutionOntoTheScreen) {
    const ScaleCase cases[] = {
        {1080, 1920, 1.0f},
        {540, 960, 0.5f},
        {2160, 3840, 2.0f},
        {2160, 1920, std::sqrt(2.0f)},  // twice as wide, as tall: halfway in log space
        {1080, 960, 1.0f / std::sqrt(2.0f)},
    };
    for (const ScaleCase& c : cases) {
        Screen::SetSize(c.width, c.height);
        GameObject* o = MakeCanvas("Canvas");
        const Canvas& canvas = ComponentOf<Canvas>(o);
        const RectTransform& rt = RectOf(o);
        const float w = static_cast<float>(c.width);
        const float h = static_cast<float>(c.height);

        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(rt.localScale().x, c.scale, 1e-5f);
        EXPECT_NEAR(rt.rect().width, w / c.scale, 1e-2f);
        EXPECT_NEAR(rt.rect().height, h / c.scale, 1e-2f);
        // The canvas covers the screen exactly.
        const Rect screen = rt.worldRect();
        EXPECT_NEAR(screen.x, 0.0f, 1e-2f);
        EXPECT_NEAR(screen.y, 0.0f, 1e-2f);
        EXPECT_NEAR(screen.width, w, 1e-2f);
        EXPECT_NEAR(screen.height, h, 1e-2f);
        world().Destroy(o);
        world().RunFrame();
    }
}

TEST_F(CanvasTest, HeadlessScreenIsTheReferenceResolutionAtScaleOne) {
    GameObject* o = MakeCanvas("Canvas");
    EXPECT_EQ(ComponentOf<Canvas>(o).scaleFactor(), 1.0f);
    EXPECT_EQ(RectOf(o).rect(), (Rect{-540, -960, 1080, 1920}));
    EXPECT_EQ(RectOf(o).position(), (Vector3{540, 960, 0}));
}

TEST_F(CanvasTest, FollowsAScreenResizeAndStretchedChildrenFollowTheCanvas) {
    GameObject* o = MakeCanvas("Canvas");
    GameObject* full = GameObject::Create("Full", o, std::make_unique<RectTransform>());
    RectOf(full).anchorMin = {0, 0};
    RectOf(full).anchorMax = {1, 1};
    world().RunFrame();

    Screen::SetSize(540, 960);
    world().RunFrame();
    EXPECT_EQ(ComponentOf<Canvas>(o).scaleFactor(), 0.5f);
    EXPECT_EQ(RectOf(o).position(), (Vector3{270, 480, 0}));
    EXPECT_EQ(RectOf(full).worldRect(), (Rect{0, 0, 540, 960}));
}

TEST_F(CanvasTest, ACanvasBelowAnotherIsNotScaled) {
    Screen::SetSize(540, 960);
    GameObject* outer = MakeCanvas("Outer");
    GameObject* inner = GameObject::Create("Inner", outer, std::make_unique<RectTransform>());
    RectOf(inner).sizeDelta = {100, 100};
    inner->AddComponent<Canvas>();
    EXPECT_FALSE(ComponentOf<Canvas>(inner).isRootCanvas());
    EXPECT_EQ(RectOf(inner).localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(RectOf(inner).rect(), (Rect{-50, -50, 100, 100}));
    EXPECT_EQ(RectOf(inner).worldRect(), (Rect{245, 455, 50, 50}));
}

TEST_F(CanvasTest, WithoutARectTransformItSaysSoOnce) {
    LogCapture log;
    GameObject* o = GameObject::Create("Plain");
    o->AddComponent<Canvas>();
    Screen::SetSize(540, 960);
    world().RunFrame();
    world().RunFrame();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsText("Plain"));
}

TEST_F(CanvasTest, ScreenRefusesAnEmptySize) {
    LogCapture log;
    Screen::SetSize(0, 100);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace engine::testing
