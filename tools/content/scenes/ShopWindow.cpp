// A dress shop's window after closing: seven faceless mannequins in coats and dresses under one
// spotlight, the shop's name on the glass, a price card. One mannequin waits headless for the
// window dresser, its head on the platform at its feet; a child's hands have left their prints
// low on the glass, and a cloth its smears. The glass is cold and clear; only in front of one
// mannequin's face it has misted over, as glass does when someone breathes on it. The cold has
// fogged the glass's corners too, the cloth left a pale arc at the height of the heads, and a
// street lamp's reflection hangs in front of another face.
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
// The mannequins are drawn at this fraction of the size their outline is given in.
constexpr float kScale = 0.74f;
constexpr std::array<float, 7> kMannequinX{150.0f, 280.0f, 410.0f, 540.0f, 670.0f, 800.0f, 930.0f};
constexpr std::array<Colour, 7> kClothes{Hex(0x6a1a24), Hex(0x2a3a4a), Hex(0x8a7a5a), Hex(0x1a1a1e),
                                         Hex(0x3a4a2a), Hex(0x4a2a3a), Hex(0x5a4a3a)};
constexpr std::size_t kBreathing = 5;
constexpr std::size_t kHeadless = 1;

// A point of mannequin x's outline, given at full size relative to the middle of its head.
Vec2 At(float x, float dx, float dy) {
    return {x + dx * kScale, kHeadY + dy * kScale};
}

void MannequinShape(Coverage& shape, float x, float grow) {
    const float g = grow / kScale;
    shape.Ellipse(At(x, 0.0f, 0.0f), (34.0f + g) * kScale, (44.0f + g) * kScale, 1.5f);
    const Vec2 n0 = At(x, -12.0f - g, 30.0f);
    const Vec2 n1 = At(x, 12.0f + g, 80.0f);
    shape.Rect(n0.x, n0.y, n1.x, n1.y, 1.5f);
    const std::array<Vec2, 6> dress{At(x, -62.0f - g, 78.0f),      At(x, 62.0f + g, 78.0f),
                                    At(x, 56.0f + g, 250.0f),      At(x, 96.0f + g, 470.0f + g),
                                    At(x, -96.0f - g, 470.0f + g), At(x, -56.0f - g, 250.0f)};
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

void DrawMannequin(StageArt& art, std::size_t i) {
    Canvas& pic = art.Picture();
    const float x = kMannequinX[i];
    const float bottom = At(x, 0.0f, 460.0f).y;
    Coverage& stand = pic.Shape();
    stand.Rect(x - 4.0f, bottom, x + 4.0f, kGlassY1 - 90.0f);
    stand.Ellipse({x, kGlassY1 - 90.0f}, 40.0f, 10.0f, 1.5f);
    pic.Fill(stand, Hex(0x8a8a84));
    const Colour cloth = kClothes[i];
    Coverage& dress = pic.Shape();
    MannequinShape(dress, x, 0.0f);
    dress.SetMode(Coverage::Mode::Cut);
    const Vec2 c0 = At(x, -40.0f, -60.0f);
    const Vec2 c1 = At(x, 40.0f, 78.0f);
    dress.Rect(c0.x, c0.y, c1.x, c1.y);
    pic.Fill(dress, Paint::Linear(At(x, -96.0f, 0.0f), Shade(cloth, 1.6f), At(x, 96.0f, 0.0f),
                                  Shade(cloth, 0.5f))
                        .Textured(0.2f, {6.0f, 80.0f}, 3403u + static_cast<std::uint32_t>(i)));
    Coverage& folds = pic.Shape();
    for (const float dx : {-40.0f, 0.0f, 40.0f}) {
        folds.Taper(At(x, dx * 0.4f, 260.0f), At(x, dx, 465.0f), 2.0f, 5.0f, 4.0f);
    }
    pic.Fill(folds, Hex(0x000000, 0.3f));
    Coverage& arms = pic.Shape();
    for (const float side : {-1.0f, 1.0f}) {
        arms.Taper(At(x, side * 58.0f, 96.0f), At(x, side * 70.0f, 300.0f), 24.0f * kScale,
                   18.0f * kScale);
        arms.Ellipse(At(x, side * 71.0f, 318.0f), 10.0f * kScale, 20.0f * kScale, 1.5f);
    }
    pic.Fill(arms, Paint::Linear(At(x, -90.0f, 0.0f), Shade(cloth, 1.4f), At(x, 90.0f, 0.0f),
                                 Shade(cloth, 0.6f)));
    const Paint skin =
        Paint::Radial(At(x, -12.0f, -16.0f), 70.0f * kScale, Hex(0xf0ece4), Hex(0x8a847c));
    if (i == kHeadless) {
        // Waiting for the window dresser: the neck ends in a smooth socket, and the head lies
        // on its side on the platform at the mannequin's feet.
        Coverage& neck = pic.Shape();
        const Vec2 n0 = At(x, -12.0f, 46.0f);
        const Vec2 n1 = At(x, 12.0f, 84.0f);
        neck.RoundRect(n0.x, n0.y, n1.x, n1.y, 4.0f, 1.5f);
        pic.Fill(neck, skin);
        const Vec2 head{x + 60.0f, kGlassY1 - 146.0f};
        Coverage& fallen = pic.Shape();
        fallen.Ellipse(head, 44.0f * kScale, 34.0f * kScale, 1.5f, 0.3f);
        pic.Fill(fallen, Paint::Radial(head + Vec2{-8.0f, -10.0f}, 50.0f * kScale, Hex(0xf0ece4),
                                       Hex(0x7a746c)));
        Coverage& region = art.Mask().Shape();
        MannequinShape(region, x, 10.0f);
        region.Ellipse(head, 60.0f, 50.0f);
        art.PaintRegion("headless mannequin", region);
        return;
    }
    // The smooth featureless head and neck.
    Coverage& head = pic.Shape();
    head.Ellipse(At(x, 0.0f, 0.0f), 34.0f * kScale, 44.0f * kScale, 1.5f);
    const Vec2 n0 = At(x, -12.0f, 30.0f);
    const Vec2 n1 = At(x, 12.0f, 84.0f);
    head.Rect(n0.x, n0.y, n1.x, n1.y, 1.5f);
    pic.Fill(head, skin);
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
    // A cloth's arcs across the glass at the height of the dresses, and a child's two hands
    // pressed low on it from the street.
    Coverage& smear = pic.Shape();
    smear.Curve({110.0f, 880.0f}, {260.0f, 760.0f}, {420.0f, 900.0f}, 26.0f, 14.0f, 14.0f);
    smear.Curve({150.0f, 950.0f}, {300.0f, 840.0f}, {440.0f, 980.0f}, 18.0f, 10.0f, 12.0f);
    // The cloth went over the glass at the height of the heads too, and left a pale arc
    // across the faces of the first two.
    smear.Curve({90.0f, 640.0f}, {200.0f, 560.0f}, {330.0f, 650.0f}, 22.0f, 12.0f, 14.0f);
    smear.Intersect(clip);
    pic.Fill(smear, Hex(0x9aa4ae, 0.1f), Blend::Add);
    // Cold glass fogs first along its frame: a pale bloom in each lower corner and a
    // thinner one in the upper right.
    Coverage& fog = pic.Shape();
    fog.Ellipse({kGlassX0 + 20.0f, kGlassY1 - 20.0f}, 150.0f, 110.0f, 60.0f);
    fog.Ellipse({kGlassX1 - 20.0f, kGlassY1 - 20.0f}, 170.0f, 120.0f, 60.0f);
    fog.Ellipse({kGlassX1 - 10.0f, kGlassY0 + 10.0f}, 110.0f, 80.0f, 50.0f);
    fog.Intersect(clip);
    pic.Fill(fog, Hex(0xb8bcc0, 0.14f));
    // A street lamp behind the viewer, caught in the glass in front of the third mannequin's
    // face: a small hard point in a soft pale halo.
    const Vec2 lamp = At(kMannequinX[2], 14.0f, 30.0f);
    Coverage& halo = pic.Shape();
    halo.Ellipse(lamp, 40.0f, 30.0f, 22.0f);
    pic.Fill(halo, Hex(0xc0c8d0, 0.16f));
    Coverage& point = pic.Shape();
    point.Circle(lamp, 3.0f, 2.0f);
    pic.Fill(point, Hex(0xf0f4f8, 0.7f));
    Coverage& prints = pic.Shape();
    for (const Vec2 wrist : {Vec2{820.0f, 1090.0f}, Vec2{905.0f, 1078.0f}}) {
        Coverage hand(pic.Width(), pic.Height());
        kit::Hand(hand, wrist, -1.5707963f + (wrist.x - 862.0f) * 0.004f, 62.0f, 1.1f);
        Coverage keep(pic.Width(), pic.Height());
        keep.Circle(wrist + Vec2{0.0f, -34.0f}, 44.0f, 6.0f);
        hand.Intersect(keep);
        for (int y = hand.Bounds().y0; y < hand.Bounds().y1; ++y) {
            for (int x = hand.Bounds().x0; x < hand.Bounds().x1; ++x) {
                if (hand.At(x, y) > 0.5f) {
                    prints.Rect(static_cast<float>(x), static_cast<float>(y),
                                static_cast<float>(x + 1), static_cast<float>(y + 1), 0.5f);
                }
            }
        }
    }
    prints.Blur(2);
    pic.Fill(prints, Hex(0xb0b8c0, 0.2f), Blend::Add);
    Coverage& printsRegion = art.Mask().Shape();
    printsRegion.Rect(760.0f, 960.0f, 970.0f, 1130.0f);
    art.PaintRegion("handprints on the glass", printsRegion);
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

// Where the breath has misted the glass: an upright oval just before the mouth, wider than the
// face so that it shows pale against the dark shop on both sides of it and greys the face it
// covers, a touch brighter than the fog in the corners and round where the fog is a bloom along
// the frame.
Vec2 MistCentre() {
    return At(kMannequinX[kBreathing], 4.0f, 16.0f);
}
constexpr float kMistRx = 50.0f;
constexpr float kMistRy = 40.0f;

void DrawBreath(Canvas& pic) {
    const Vec2 c = MistCentre();
    Coverage& mist = pic.Shape();
    mist.Ellipse(c, kMistRx, kMistRy, 16.0f);
    pic.Fill(mist, Hex(0xc4c8cc, 0.3f));
    Coverage& core = pic.Shape();
    core.Ellipse(c + Vec2{0.0f, 6.0f}, kMistRx * 0.5f, kMistRy * 0.45f, 10.0f);
    pic.Fill(core, Hex(0xd4d8dc, 0.22f));
}

}  // namespace

void ShopWindow(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawShop(pic);
    for (std::size_t i = 0; i < kMannequinX.size(); ++i) {
        DrawMannequin(art, i);
    }
    DrawBreath(pic);
    DrawGlass(art);
    // The pavement in front of the shop.
    pic.FillRect(0.0f, kGlassY1 + 40.0f, 1080.0f, 1920.0f,
                 Paint::Vertical(kGlassY1 + 40.0f, Hex(0x2a2824), 1920.0f, Hex(0x141210))
                     .Textured(0.25f, {80.0f, 20.0f}, 3409u));
    pic.Glow({540.0f, kGlassY1 + 120.0f}, 600.0f, Hex(0x4a3a28), 0.3f);
    kit::Finish(pic, art.Seed(), Hex(0x3a3a40), 0.03f, 0.12f, 0.85f);

    // The misted glass and the face behind it: the mist's oval with a fingertip round it.
    const Vec2 mist = MistCentre();
    Coverage& answer = art.Mask().Shape();
    answer.Ellipse(mist, kMistRx + 16.0f, kMistRy + 30.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
