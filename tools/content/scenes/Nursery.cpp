// A child's bedroom by night-light, seen from the doorway: a bed with a teddy bear against the
// far wall, a rocking horse nearer on the floor and a window.
// From the dark under the bed a grey hand reaches out across the floor.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kFloorY = 780.0f;
constexpr Vec2 kNightLight{150.0f, 712.0f};
constexpr float kBedX0 = 470.0f;
constexpr float kMattressY = 550.0f;
constexpr float kBedBottom = 850.0f;  // lower edge of the blanket
constexpr Vec2 kWrist{690.0f, 1000.0f};

void DrawRoom(StageArt& art) {
    Canvas& pic = art.Picture();
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, kFloorY, Hex(0x2a3444), 701u);
    // Wallpaper of little stars.
    Coverage& stars = pic.Shape();
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 10; ++col) {
            const Vec2 c{static_cast<float>(col) * 120.0f + (row % 2 == 0 ? 30.0f : 90.0f),
                         static_cast<float>(row) * 90.0f + 40.0f};
            const std::array<Vec2, 8> star{c + Vec2{0, -12}, c + Vec2{3, -3}, c + Vec2{12, 0},
                                           c + Vec2{3, 3},   c + Vec2{0, 12}, c + Vec2{-3, 3},
                                           c + Vec2{-12, 0}, c + Vec2{-3, -3}};
            stars.Polygon(star);
        }
    }
    pic.Fill(stars, Hex(0x8a8a60, 0.18f));
    kit::Floorboards(pic, kFloorY, 1920.0f, Hex(0x2e2218), 703u);
    pic.FillRect(0.0f, kFloorY - 40.0f, 1080.0f, kFloorY, Hex(0x1a1410));
    // The night-light by the wall and its warm pool.
    pic.Glow(kNightLight, 700.0f, Hex(0x6a4a20), 0.5f);
    Coverage& lamp = pic.Shape();
    lamp.Ellipse(kNightLight, 30.0f, 38.0f);
    pic.Fill(lamp, Paint::Radial(kNightLight, 40.0f, Hex(0xffe0a0), Hex(0xc08040)));
    pic.Glow(kNightLight, 110.0f, Hex(0xffc070), 0.6f);
}

void DrawWindow(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x0 = 90.0f;
    const float y0 = 260.0f;
    const float x1 = 420.0f;
    const float y1 = 620.0f;
    pic.FillRect(x0 - 20.0f, y0 - 20.0f, x1 + 20.0f, y1 + 30.0f, Hex(0x1c1a18));
    pic.FillRect(x0, y0, x1, y1, Paint::Vertical(y0, Hex(0x0c1426), y1, Hex(0x1e2c44)));
    kit::Moon(pic, {330.0f, 360.0f}, 40.0f, 705u);
    pic.FillRect((x0 + x1) * 0.5f - 6.0f, y0, (x0 + x1) * 0.5f + 6.0f, y1, Hex(0x1c1a18));
    pic.FillRect(x0, (y0 + y1) * 0.5f - 6.0f, x1, (y0 + y1) * 0.5f + 6.0f, Hex(0x1c1a18));
    // Moonlight falls across the floor toward the bed.
    Coverage& light = pic.Shape();
    kit::Quad(light, {260.0f, kFloorY + 20.0f}, {560.0f, kFloorY + 20.0f}, {900.0f, 1920.0f},
              {420.0f, 1920.0f}, 80.0f);
    pic.Fill(light, Hex(0x4a5a80, 0.14f), Blend::Add);
}

void DrawBed(StageArt& art) {
    Canvas& pic = art.Picture();
    // The dark under the bed.
    pic.FillRect(kBedX0 + 20.0f, kBedBottom - 20.0f, 1080.0f, kBedBottom + 120.0f, Hex(0x020203));
    Coverage& shadow = pic.Shape();
    shadow.Rect(kBedX0 - 20.0f, kBedBottom + 60.0f, 1080.0f, kBedBottom + 180.0f, 70.0f);
    pic.Fill(shadow, Hex(0x000000, 0.6f));
    for (const float x : {kBedX0 + 20.0f, 1040.0f}) {
        pic.FillRect(x - 12.0f, kBedBottom - 20.0f, x + 12.0f, kBedBottom + 130.0f, Hex(0x2a1a10));
    }
    // Headboard with bars, at the right.
    Coverage& head = pic.Shape();
    head.RoundRect(930.0f, kMattressY - 310.0f, 1080.0f, kMattressY + 10.0f, 30.0f);
    head.SetMode(Coverage::Mode::Cut);
    for (int i = 0; i < 3; ++i) {
        const float x = 960.0f + 40.0f * static_cast<float>(i);
        head.Rect(x, kMattressY - 270.0f, x + 22.0f, kMattressY - 20.0f);
    }
    pic.Fill(head, Paint::Vertical(kMattressY - 310.0f, Hex(0x4a3020), kMattressY + 10.0f,
                                   Hex(0x1a1008)));
    // Mattress, pillow and the blanket hanging over the side.
    pic.FillRect(kBedX0, kMattressY, 1080.0f, kMattressY + 60.0f, Hex(0x6a6a70));
    Coverage& pillow = pic.Shape();
    pillow.RoundRect(780.0f, kMattressY - 80.0f, 1000.0f, kMattressY + 10.0f, 40.0f);
    pic.Fill(pillow, Paint::Vertical(kMattressY - 80.0f, Hex(0xa0a4b0), kMattressY, Hex(0x50545c)));
    Coverage& blanket = pic.Shape();
    const std::array<Vec2, 8> cloth{Vec2{kBedX0 - 10.0f, kMattressY - 10.0f},
                                    {800.0f, kMattressY - 30.0f},
                                    {1080.0f, kMattressY - 20.0f},
                                    {1080.0f, kBedBottom},
                                    {900.0f, kBedBottom + 10.0f},
                                    {720.0f, kBedBottom - 6.0f},
                                    {560.0f, kBedBottom + 8.0f},
                                    {kBedX0 - 20.0f, kBedBottom - 4.0f}};
    blanket.Polygon(cloth, 2.0f);
    pic.Fill(blanket, Paint::Vertical(kMattressY, Hex(0x3a4a6a), kBedBottom, Hex(0x161c2a))
                          .Textured(0.3f, {40.0f, 300.0f}, 707u));
    // A quilt of squares.
    Coverage& quilt = pic.Shape();
    for (float y = kMattressY + 40.0f; y < kBedBottom - 30.0f; y += 90.0f) {
        for (float x = kBedX0 + 30.0f; x < 1060.0f; x += 180.0f) {
            quilt.Rect(x + (static_cast<int>(y) % 180 < 90 ? 90.0f : 0.0f), y,
                       x + 90.0f + (static_cast<int>(y) % 180 < 90 ? 90.0f : 0.0f), y + 90.0f);
        }
    }
    pic.Fill(quilt, Hex(0x5a2a2a, 0.3f));
    Coverage& region = art.Mask().Shape();
    region.Rect(kBedX0 - 20.0f, kMattressY - 310.0f, 1080.0f, kBedBottom + 10.0f);
    art.PaintRegion("bed", region);
}

void DrawTeddy(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 c{690.0f, kMattressY - 120.0f};
    const Paint fur = Paint::Radial(c + Vec2{-30.0f, -40.0f}, 160.0f, Hex(0x8a6038), Hex(0x2a1808))
                          .Textured(0.25f, {4.0f, 4.0f}, 709u);
    Coverage& bear = pic.Shape();
    bear.Ellipse(c + Vec2{0.0f, 60.0f}, 70.0f, 80.0f, 2.0f);  // body
    bear.Circle(c + Vec2{0.0f, -50.0f}, 55.0f, 2.0f);         // head
    bear.Circle(c + Vec2{-44.0f, -94.0f}, 22.0f, 2.0f);       // ears
    bear.Circle(c + Vec2{44.0f, -94.0f}, 22.0f, 2.0f);
    bear.Ellipse(c + Vec2{-70.0f, 50.0f}, 24.0f, 44.0f, 2.0f, 0.4f);  // arms
    bear.Ellipse(c + Vec2{70.0f, 50.0f}, 24.0f, 44.0f, 2.0f, -0.4f);
    bear.Ellipse(c + Vec2{-46.0f, 130.0f}, 34.0f, 26.0f, 2.0f);  // feet
    bear.Ellipse(c + Vec2{46.0f, 130.0f}, 34.0f, 26.0f, 2.0f);
    pic.Fill(bear, fur);
    Coverage& muzzle = pic.Shape();
    muzzle.Ellipse(c + Vec2{0.0f, -30.0f}, 24.0f, 18.0f);
    pic.Fill(muzzle, Hex(0xa08060));
    Coverage& features = pic.Shape();
    features.Circle(c + Vec2{-20.0f, -60.0f}, 7.0f);
    features.Circle(c + Vec2{20.0f, -60.0f}, 7.0f);
    features.Ellipse(c + Vec2{0.0f, -36.0f}, 8.0f, 6.0f);
    pic.Fill(features, Hex(0x050303));
    // One button eye hangs loose on a thread.
    pic.DrawLine(c + Vec2{20.0f, -60.0f}, c + Vec2{26.0f, -40.0f}, 1.5f, Hex(0x1a1a1a));
    Coverage& region = art.Mask().Shape();
    region.Rect(c.x - 100.0f, c.y - 130.0f, c.x + 100.0f, c.y + 160.0f);
    art.PaintRegion("teddy bear", region);
}

void DrawRockingHorse(StageArt& art) {
    Canvas& pic = art.Picture();
    const Colour wood = Hex(0x5a3a22);
    Coverage& horse = pic.Shape();
    horse.Curve({60.0f, 1500.0f}, {230.0f, 1580.0f}, {420.0f, 1490.0f}, 18.0f, 18.0f);  // rocker
    horse.Ellipse({240.0f, 1310.0f}, 120.0f, 50.0f, 2.0f);                              // body
    horse.Taper({330.0f, 1290.0f}, {370.0f, 1190.0f}, 50.0f, 40.0f);                    // neck
    horse.Ellipse({398.0f, 1196.0f}, 62.0f, 26.0f, 2.0f, 0.75f);                        // head
    horse.Taper({350.0f, 1150.0f}, {344.0f, 1118.0f}, 14.0f, 3.0f);                     // ear
    for (const float x : {150.0f, 190.0f, 290.0f, 330.0f}) {
        horse.Line({x, 1330.0f}, {x + (x < 240.0f ? -20.0f : 20.0f), 1525.0f}, 16.0f);
    }
    pic.Fill(horse, Paint::Vertical(1150.0f, Shade(wood, 1.4f), 1560.0f, Shade(wood, 0.4f))
                        .Textured(0.2f, {60.0f, 5.0f}, 711u));
    Coverage& mane = pic.Shape();
    mane.Curve({340.0f, 1160.0f}, {310.0f, 1220.0f}, {320.0f, 1290.0f}, 14.0f, 6.0f);
    mane.Curve({120.0f, 1300.0f}, {80.0f, 1330.0f}, {90.0f, 1400.0f}, 14.0f, 4.0f);  // tail
    pic.Fill(mane, Hex(0x1a1410));
    Coverage& eye = pic.Shape();
    eye.Circle({392.0f, 1178.0f}, 5.0f);
    pic.Fill(eye, Hex(0x050505));
    Coverage& region = art.Mask().Shape();
    region.Rect(40.0f, 1140.0f, 450.0f, 1560.0f);
    art.PaintRegion("rocking horse", region);
}

// The arm from under the bed to the fingertips.
void ArmShape(Coverage& arm) {
    arm.Taper({830.0f, kBedBottom + 40.0f}, kWrist, 60.0f, 50.0f);
    kit::Hand(arm, kWrist, 2.55f, 108.0f, 1.05f);
}

void DrawHand(Canvas& pic) {
    const Colour skin = Hex(0x6a6e70);
    Coverage& arm = pic.Shape();
    ArmShape(arm);
    pic.Fill(arm, Paint::Linear({830.0f, kBedBottom + 40.0f}, Shade(skin, 0.05f),
                                kWrist + Vec2{-110.0f, 50.0f}, skin));
    // The forearm stays in shadow close to the bed.
    Coverage& shade = pic.Shape();
    shade.Taper({830.0f, kBedBottom + 60.0f}, kWrist + Vec2{0.0f, 20.0f}, 32.0f, 22.0f, 10.0f);
    pic.Fill(shade, Hex(0x000000, 0.35f));
}

}  // namespace

void Nursery(StageArt& art) {
    DrawRoom(art);
    DrawWindow(art);
    DrawRockingHorse(art);
    DrawBed(art);
    DrawTeddy(art);
    DrawHand(art.Picture());
    kit::Finish(art.Picture(), art.Seed(), Hex(0x505a70), 0.03f, 0.1f, 0.85f);

    // The whole arm from where it leaves the dark under the bed, and the hand with room around
    // it, each with a margin for a finger at the edge; the blanket above stays the bed's.
    Coverage& answer = art.Mask().Shape();
    ArmShape(answer);
    answer.Grow(20);
    answer.SetMode(Coverage::Mode::Cut);
    answer.Rect(0.0f, 0.0f, 1080.0f, kBedBottom + 10.0f);
    answer.SetMode(Coverage::Mode::Add);
    answer.Rect(kWrist.x - 160.0f, kBedBottom + 40.0f, kWrist.x + 110.0f, kWrist.y + 90.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
