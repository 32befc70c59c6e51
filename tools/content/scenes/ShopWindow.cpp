// A dress shop's window after closing: five faceless mannequins in coats and dresses under one
// spotlight, the shop's name on the glass, a price card. The glass is cold and clear; only in
// front of one mannequin's face it has misted over, as glass does when someone breathes on it.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"
#include "tools/content/StrokeFont.h"

namespace content::scenes {
namespace {

constexpr float kGlassX0 = 60.0f;
constexpr float kGlassX1 = 1020.0f;
constexpr float kGlassY0 = 380.0f;
constexpr float kGlassY1 = 1300.0f;
constexpr float kHeadY = 600.0f;
constexpr std::array<float, 5> kMannequinX{190.0f, 365.0f, 540.0f, 715.0f, 890.0f};
constexpr std::array<Colour, 5> kClothes{Hex(0x6a1a24), Hex(0x2a3a4a), Hex(0x8a7a5a), Hex(0x1a1a1e),
                                         Hex(0x3a4a2a)};
constexpr std::size_t kBreathing = 3;
constexpr std::size_t kArmless = 1;

void MannequinShape(Coverage& shape, float x, float grow) {
    shape.Ellipse({x, kHeadY}, 34.0f + grow, 44.0f + grow, 1.5f);
    shape.Rect(x - 12.0f - grow, kHeadY + 30.0f, x + 12.0f + grow, kHeadY + 80.0f, 1.5f);
    const std::array<Vec2, 6> dress{
        Vec2{x - 62.0f - grow, kHeadY + 78.0f},     {x + 62.0f + grow, kHeadY + 78.0f},
        {x + 56.0f + grow, kHeadY + 250.0f},        {x + 96.0f + grow, kHeadY + 470.0f + grow},
        {x - 96.0f - grow, kHeadY + 470.0f + grow}, {x - 56.0f - grow, kHeadY + 250.0f}};
    shape.Polygon(dress, 1.5f);
}

void DrawShop(Canvas& pic) {
    // The street's wall around the window, and the lit shop beyond the glass.
    pic.FillAll(Paint::Vertical(0.0f, Hex(0x141210), 1920.0f, Hex(0x24201c))
                    .Textured(0.2f, {40.0f, 40.0f}, 3401u));
    pic.FillRect(kGlassX0, kGlassY0, kGlassX1, kGlassY1,
                 Paint::Radial({540.0f, 500.0f}, 900.0f, Hex(0x5a4a3a), Hex(0x1a1410)));
    Coverage& drape = pic.Shape();
    for (float x = kGlassX0; x < kGlassX1; x += 60.0f) {
        drape.Rect(x, kGlassY0, x + 24.0f, kGlassY1 - 160.0f, 12.0f);
    }
    pic.Fill(drape, Hex(0x000000, 0.18f));
    // The display platform the mannequins stand on.
    pic.FillRect(kGlassX0, kGlassY1 - 170.0f, kGlassX1, kGlassY1,
                 Paint::Vertical(kGlassY1 - 170.0f, Hex(0x6a5a4a), kGlassY1, Hex(0x2a2018)));
    pic.Glow({540.0f, 420.0f}, 700.0f, Hex(0x6a5a40), 0.4f);
}

void DrawMannequin(StageArt& art, std::size_t i, Coverage& armless) {
    Canvas& pic = art.Picture();
    const float x = kMannequinX[i];
    Coverage& stand = pic.Shape();
    stand.Rect(x - 5.0f, kHeadY + 460.0f, x + 5.0f, kGlassY1 - 90.0f);
    stand.Ellipse({x, kGlassY1 - 90.0f}, 50.0f, 12.0f, 1.5f);
    pic.Fill(stand, Hex(0x8a8a84));
    const Colour cloth = kClothes[i];
    Coverage& dress = pic.Shape();
    MannequinShape(dress, x, 0.0f);
    dress.SetMode(Coverage::Mode::Cut);
    dress.Rect(x - 40.0f, kHeadY - 60.0f, x + 40.0f, kHeadY + 78.0f);
    pic.Fill(dress, Paint::Linear({x - 96.0f, 0.0f}, Shade(cloth, 1.6f), {x + 96.0f, 0.0f},
                                  Shade(cloth, 0.5f))
                        .Textured(0.2f, {6.0f, 80.0f}, 3403u + static_cast<std::uint32_t>(i)));
    Coverage& folds = pic.Shape();
    for (const float dx : {-40.0f, 0.0f, 40.0f}) {
        folds.Taper({x + dx * 0.4f, kHeadY + 260.0f}, {x + dx, kHeadY + 465.0f}, 2.0f, 6.0f, 5.0f);
    }
    pic.Fill(folds, Hex(0x000000, 0.3f));
    if (i != kArmless) {
        Coverage& arms = pic.Shape();
        for (const float side : {-1.0f, 1.0f}) {
            arms.Taper({x + side * 58.0f, kHeadY + 96.0f}, {x + side * 70.0f, kHeadY + 300.0f},
                       24.0f, 18.0f);
            arms.Ellipse({x + side * 71.0f, kHeadY + 318.0f}, 10.0f, 20.0f, 1.5f);
        }
        pic.Fill(arms, Paint::Linear({x - 90.0f, 0.0f}, Shade(cloth, 1.4f), {x + 90.0f, 0.0f},
                                     Shade(cloth, 0.6f)));
    } else {
        // A display mannequin with its arms taken off: smooth white sockets at the shoulders.
        Coverage& sockets = pic.Shape();
        sockets.Ellipse({x - 58.0f, kHeadY + 100.0f}, 10.0f, 14.0f, 1.5f);
        sockets.Ellipse({x + 58.0f, kHeadY + 100.0f}, 10.0f, 14.0f, 1.5f);
        pic.Fill(sockets, Hex(0xe0dcd4));
        armless.Rect(x - 110.0f, kHeadY - 60.0f, x + 110.0f, kHeadY + 480.0f);
    }
    // The smooth featureless head and neck.
    Coverage& head = pic.Shape();
    head.Ellipse({x, kHeadY}, 34.0f, 44.0f, 1.5f);
    head.Rect(x - 12.0f, kHeadY + 30.0f, x + 12.0f, kHeadY + 84.0f, 1.5f);
    pic.Fill(head, Paint::Radial({x - 12.0f, kHeadY - 16.0f}, 70.0f, Hex(0xf0ece4), Hex(0x8a847c)));
}

void DrawGlass(StageArt& art) {
    Canvas& pic = art.Picture();
    // Reflections of the street lamps slanting across the glass.
    Coverage& sheen = pic.Shape();
    kit::Quad(sheen, {200.0f, kGlassY0}, {320.0f, kGlassY0}, {120.0f, kGlassY1}, {0.0f, kGlassY1},
              30.0f);
    kit::Quad(sheen, {760.0f, kGlassY0}, {800.0f, kGlassY0}, {640.0f, kGlassY1}, {600.0f, kGlassY1},
              14.0f);
    Coverage clip(pic.Width(), pic.Height());
    clip.Rect(kGlassX0, kGlassY0, kGlassX1, kGlassY1);
    sheen.Intersect(clip);
    pic.Fill(sheen, Hex(0x8a9aaa, 0.1f), Blend::Add);
    // The window frame and the shop's name in gold on the glass.
    Coverage& frame = pic.Shape();
    frame.Rect(kGlassX0 - 30.0f, kGlassY0 - 30.0f, kGlassX1 + 30.0f, kGlassY1 + 40.0f);
    frame.SetMode(Coverage::Mode::Cut);
    frame.Rect(kGlassX0, kGlassY0, kGlassX1, kGlassY1);
    pic.Fill(frame,
             Paint::Vertical(kGlassY0 - 30.0f, Hex(0x2a1e16), kGlassY1 + 40.0f, Hex(0x0a0806)));
    Coverage& name = pic.Shape();
    const float unit = 9.0f;
    const float width = StrokeFont::Width("MAISON LUNE", unit);
    StrokeFont::Draw(name, "MAISON LUNE", {540.0f - width * 0.5f, kGlassY1 - 120.0f}, unit, 5.0f);
    pic.Fill(name, Hex(0xd0a850, 0.85f));
    Coverage& nameRegion = art.Mask().Shape();
    nameRegion.Rect(540.0f - width * 0.5f - 20.0f, kGlassY1 - 140.0f, 540.0f + width * 0.5f + 20.0f,
                    kGlassY1 - 40.0f);
    art.PaintRegion("shop name on the glass", nameRegion);
    // The price card propped on the platform.
    Coverage& card = pic.Shape();
    card.Rect(400.0f, kGlassY1 - 270.0f, 480.0f, kGlassY1 - 220.0f, 1.5f);
    pic.Fill(card, Hex(0xe8e0d0));
    Coverage& price = pic.Shape();
    price.Line({412.0f, kGlassY1 - 246.0f}, {468.0f, kGlassY1 - 246.0f}, 6.0f);
    pic.Fill(price, Hex(0x8a1a1a, 0.8f));
    Coverage& cardRegion = art.Mask().Shape();
    cardRegion.Rect(380.0f, kGlassY1 - 290.0f, 500.0f, kGlassY1 - 200.0f);
    art.PaintRegion("price card", cardRegion);
}

void DrawBreath(Canvas& pic) {
    // A faint patch of mist on the cold glass in front of the face, thickest where the mouth
    // would be: little more than the glass's own sheen until one looks for it.
    const float x = kMannequinX[kBreathing];
    Coverage& mist = pic.Shape();
    mist.Ellipse({x + 6.0f, kHeadY + 34.0f}, 62.0f, 40.0f, 30.0f);
    pic.Fill(mist, Hex(0xb8bcc0, 0.17f));
    Coverage& core = pic.Shape();
    core.Ellipse({x + 6.0f, kHeadY + 38.0f}, 28.0f, 16.0f, 14.0f);
    pic.Fill(core, Hex(0xd0d4d8, 0.14f));
    // Beads of condensation at the mist's lower edge.
    Coverage& beads = pic.Shape();
    for (const float dx : {-30.0f, -12.0f, 8.0f, 26.0f, 40.0f}) {
        beads.Circle({x + dx, kHeadY + 66.0f + (dx > 0.0f ? 4.0f : 0.0f)}, 1.5f, 1.0f);
    }
    pic.Fill(beads, Hex(0xe0e4e8, 0.35f));
}

}  // namespace

void ShopWindow(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawShop(pic);
    Coverage armless(pic.Width(), pic.Height());
    for (std::size_t i = 0; i < kMannequinX.size(); ++i) {
        DrawMannequin(art, i, armless);
    }
    art.PaintRegion("armless mannequin", armless);
    DrawBreath(pic);
    DrawGlass(art);
    // The pavement in front of the shop.
    pic.FillRect(0.0f, kGlassY1 + 40.0f, 1080.0f, 1920.0f,
                 Paint::Vertical(kGlassY1 + 40.0f, Hex(0x2a2824), 1920.0f, Hex(0x141210))
                     .Textured(0.25f, {80.0f, 20.0f}, 3409u));
    pic.Glow({540.0f, kGlassY1 + 120.0f}, 600.0f, Hex(0x4a3a28), 0.3f);
    kit::Finish(pic, art.Seed(), Hex(0x3a3a40), 0.03f, 0.12f, 0.85f);

    // The mannequin in front of whose face the glass has misted, with the misted patch.
    Coverage& answer = art.Mask().Shape();
    MannequinShape(answer, kMannequinX[kBreathing], 10.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
