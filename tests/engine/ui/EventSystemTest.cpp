#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiTestWorld.h"

namespace engine::testing {
namespace {

class ClickRecorder : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventData& eventData) override { clicks.push_back(eventData); }
    std::vector<PointerEventData> clicks;
};

class EventSystemTest : public UiTestWorld {
protected:
    EventSystemTest() : canvas(MakeCanvas("Canvas")) {}

    struct Counted {
        GameObject* object;
        Button* button;
        int clicks = 0;
    };
    // A button with an image over [lowerLeft, lowerLeft + size) of the canvas.
    static void AddButton(Counted& c) {
        c.object->AddComponent<Image>();
        c.button = c.object->AddComponent<Button>();
        c.button->onClick.Subscribe([&c] { ++c.clicks; });
    }
    Counted MakeButton(const std::string& name, Vector2 lowerLeft, Vector2 size,
                       GameObject* parent = nullptr) {
        return Counted{MakeRect(name, parent != nullptr ? parent : canvas, lowerLeft, size),
                       nullptr};
    }

    GameObject* canvas;
};

TEST_F(EventSystemTest, PressAndReleaseOnAButtonClicksOnce) {
    Counted a = MakeButton("A", {100, 100}, {200, 100});
    AddButton(a);

    Press({150, 150});
    EXPECT_EQ(a.clicks, 0);  // a press alone is no click
    Release({160, 140});
    EXPECT_EQ(a.clicks, 1);
    world().RunFrame();
    EXPECT_EQ(a.clicks, 1);

    // Press and release within one frame click too.
    backend_.nextInput().AddPointerEvent({PointerEvent::Kind::Press, {120, 120}});
    backend_.nextInput().AddPointerEvent({PointerEvent::Kind::Release, {120, 120}});
    world().RunFrame();
    EXPECT_EQ(a.clicks, 2);
}

TEST_F(EventSystemTest, PressOnOneTargetAndReleaseOnAnotherClicksNothing) {
    Counted a = MakeButton("A", {100, 100}, {200, 100});
    AddButton(a);
    Counted b = MakeButton("B", {400, 100}, {200, 100});
    AddButton(b);

    Press({150, 150});
    Release({450, 150});
    EXPECT_EQ(a.clicks, 0);
    EXPECT_EQ(b.clicks, 0);

    // Dragged off and back onto the same button still clicks it.
    Press({150, 150});
    MoveTo({450, 150});
    Release({155, 150});
    EXPECT_EQ(a.clicks, 1);

    // Released over nothing.
    Press({150, 150});
    Release({900, 1800});
    EXPECT_EQ(a.clicks, 1);
}

TEST_F(EventSystemTest, TheLaterSiblingIsOnTop) {
    Counted under = MakeButton("Under", {100, 100}, {200, 200});
    AddButton(under);
    Counted over = MakeButton("Over", {150, 150}, {200, 200});
    AddButton(over);

    Tap({200, 200});  // inside both
    EXPECT_EQ(over.clicks, 1);
    EXPECT_EQ(under.clicks, 0);
    Tap({120, 120});  // only under
    EXPECT_EQ(under.clicks, 1);

    // A plain image without a handler blocks what lies below it too.
    GameObject* cover = MakeRect("Cover", canvas, {0, 0}, {1080, 1920});
    cover->AddComponent<Image>();
    Tap({200, 200});
    EXPECT_EQ(over.clicks, 1);
    EXPECT_EQ(under.clicks, 1);
}

TEST_F(EventSystemTest, InactiveDisabledOrNonRaycastGraphicsDoNotBlock) {
    Counted a = MakeButton("A", {100, 100}, {200, 200});
    AddButton(a);
    GameObject* cover = MakeRect("Cover", canvas, {0, 0}, {1080, 1920});
    Image* image = cover->AddComponent<Image>();

    Tap({200, 200});
    ASSERT_EQ(a.clicks, 0);  // covered

    image->raycastTarget = false;
    Tap({200, 200});
    EXPECT_EQ(a.clicks, 1);

    image->raycastTarget = true;
    image->SetEnabled(false);
    Tap({200, 200});
    EXPECT_EQ(a.clicks, 2);

    image->SetEnabled(true);
    cover->SetActive(false);
    Tap({200, 200});
    EXPECT_EQ(a.clicks, 3);

    // An inactive button is neither hit nor clicked.
    a.object->SetActive(false);
    Tap({200, 200});
    EXPECT_EQ(a.clicks, 3);
}

TEST_F(EventSystemTest, AClickHandlerOnAParentReceivesAClickOnItsChild) {
    GameObject* panel = MakeRect("Panel", canvas, {100, 100}, {400, 400});
    auto* recorder = panel->AddComponent<ClickRecorder>();
    GameObject* picture = MakeRect("Picture", panel, {50, 50}, {100, 100});
    picture->AddComponent<Image>();

    Press({160, 170});
    Release({165, 175});
    ASSERT_EQ(recorder->clicks.size(), 1u);
    EXPECT_EQ(recorder->clicks[0].position, (Vector2{165, 175}));
    EXPECT_EQ(recorder->clicks[0].pressPosition, (Vector2{160, 170}));

    // The panel itself has no graphic: outside the picture nothing is hit.
    Tap({450, 450});
    EXPECT_EQ(recorder->clicks.size(), 1u);

    // The nearest handler wins: a handler on the picture takes the click from the panel.
    auto* nearer = picture->AddComponent<ClickRecorder>();
    Tap({200, 200});
    EXPECT_EQ(nearer->clicks.size(), 1u);
    EXPECT_EQ(recorder->clicks.size(), 1u);

    // A disabled handler is passed over.
    nearer->SetEnabled(false);
    Tap({200, 200});
    EXPECT_EQ(recorder->clicks.size(), 2u);
}

TEST_F(EventSystemTest, ANonInteractableButtonClicksNothingButStillBlocks) {
    Counted under = MakeButton("Under", {100, 100}, {200, 200});
    AddButton(under);
    Counted over = MakeButton("Over", {100, 100}, {200, 200});
    AddButton(over);
    over.button->interactable = false;

    Tap({200, 200});
    EXPECT_EQ(over.clicks, 0);
    EXPECT_EQ(under.clicks, 0);

    over.button->Press();
    EXPECT_EQ(over.clicks, 0);
    over.button->interactable = true;
    over.button->Press();
    EXPECT_EQ(over.clicks, 1);
}

TEST_F(EventSystemTest, HigherSortingOrderIsOnTopWhateverTheTreeOrder) {
    GameObject* front = MakeCanvas("Front", 5);
    Counted a = MakeButton("A", {100, 100}, {200, 200}, front);
    AddButton(a);
    GameObject* back = MakeCanvas("Back", 0);  // later in the tree, lower order
    Counted b = MakeButton("B", {100, 100}, {200, 200}, back);
    AddButton(b);

    Tap({200, 200});
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(b.clicks, 0);

    ComponentOf<Canvas>(back).sortingOrder = 5;  // a tie: the later canvas is on top
    Tap({200, 200});
    EXPECT_EQ(b.clicks, 1);
    EXPECT_EQ(a.clicks, 1);
}

TEST_F(EventSystemTest, CanvasesOfThePersistentSceneAreHitAfterAScreenChange) {
    GameObject* overlay = MakeCanvas("Overlay", 10);
    Counted a = MakeButton("Close", {100, 100}, {200, 200}, overlay);
    AddButton(a);
    DontDestroyOnLoad(overlay);
    SceneManager::LoadScene("Next");
    world().RunFrame();
    ASSERT_EQ(world().activeScene().name(), "Next");

    Tap({200, 200});
    EXPECT_EQ(a.clicks, 1);
}

TEST_F(EventSystemTest, ATargetDestroyedBetweenPressAndReleaseIsNotClicked) {
    Counted first = MakeButton("First", {100, 100}, {200, 200});
    AddButton(first);
    Press({200, 200});
    world().Destroy(first.object);
    world().RunFrame();

    // A new button in the same place was not pressed, so the release does not click it.
    Counted second = MakeButton("Second", {100, 100}, {200, 200});
    AddButton(second);
    Release({200, 200});
    EXPECT_EQ(second.clicks, 0);
    Tap({200, 200});
    EXPECT_EQ(second.clicks, 1);
}

TEST_F(EventSystemTest, AMaskHidesWhatLiesOutsideIt) {
    GameObject* viewport = MakeRect("Viewport", canvas, {100, 100}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    Counted inside = MakeButton("Inside", {0, 0}, {200, 100}, viewport);
    AddButton(inside);
    Counted outside = MakeButton("Outside", {0, 300}, {200, 100}, viewport);
    AddButton(outside);

    Tap({150, 150});
    EXPECT_EQ(inside.clicks, 1);
    Tap({150, 450});  // where "Outside" is, but clipped away
    EXPECT_EQ(outside.clicks, 0);
    EXPECT_EQ(events.RaycastTopmost({150, 450}), nullptr);
}

// The pressed look: the target graphic (by default the button's own) is tinted while the press
// holds the button and the pointer is over it, and fades back after the release, so that a tap
// within one frame still shows in the frames after it.
TEST_F(EventSystemTest, APressedButtonTintsItsTargetGraphicAndFadesBackAfterTheRelease) {
    Counted a = MakeButton("A", {100, 100}, {200, 100});
    AddButton(a);
    Counted b = MakeButton("B", {400, 100}, {200, 100});
    AddButton(b);
    auto* label = MakeRect("Label", b.object, {400, 100}, {200, 100})->AddComponent<Image>();
    label->raycastTarget = false;
    b.button->targetGraphic = label;
    const Color pressed = Button::kPressedColor;
    const Color& tintA = ComponentOf<Image>(a.object).stateTint;
    const Color& tintB = label->stateTint;

    Press({150, 150});
    EXPECT_EQ(tintA, pressed);
    EXPECT_TRUE(a.button->isPressed());
    MoveTo({450, 150});  // off the button: a release here would click nothing
    EXPECT_FALSE(a.button->isPressed());
    EXPECT_GT(tintA.r, pressed.r);
    EXPECT_EQ(tintB, Color::White()) << "another button is not pressed by passing over it";
    MoveTo({160, 150});
    EXPECT_EQ(tintA, pressed);
    Release({160, 150});
    EXPECT_FALSE(a.button->isPressed());
    EXPECT_GT(tintA.r, pressed.r) << "fading back from the release on";
    EXPECT_LT(tintA.r, 1.0f);
    world().RunFrame();
    world().RunFrame();
    world().RunFrame();
    world().RunFrame();
    world().RunFrame();
    world().RunFrame();
    EXPECT_EQ(tintA, Color::White()) << "back within 0.1 s";
    EXPECT_EQ(a.clicks, 1);

    // A tap within one frame: drawn tinted in that frame.
    backend_.nextInput().AddPointerEvent({PointerEvent::Kind::Press, {450, 150}});
    backend_.nextInput().AddPointerEvent({PointerEvent::Kind::Release, {450, 150}});
    world().RunFrame();
    EXPECT_EQ(b.clicks, 1);
    EXPECT_LT(tintB.g, 1.0f);
    EXPECT_EQ(ComponentOf<Image>(b.object).stateTint, Color::White()) << "only the target";

    // Not interactable: no look, no click.
    a.button->interactable = false;
    Press({150, 150});
    EXPECT_EQ(tintA, Color::White());
    Release({150, 150});
    EXPECT_EQ(a.clicks, 1);
}

}  // namespace
}  // namespace engine::testing
