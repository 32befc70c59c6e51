// A long hospital ward at night: iron beds down both walls, flickering tubes, a wheelchair and
// a drip stand. Behind the drawn curtain of the front bed, which is empty, someone stands.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr kit::RoomView kView{{540.0f, 760.0f}};
constexpr float kFar = 4.6f;
constexpr float kCurtainX0 = 640.0f;
constexpr float kCurtainTop = 330.0f;
constexpr float kCurtainBottom = 1130.0f;
constexpr Vec2 kSilhouetteFeet{850.0f, 1120.0f};
constexpr float kSilhouetteHeight = 700.0f;

void DrawShell(Canvas& pic) {
    for (const float side : {0.0f, 1.0f}) {
        Coverage& wall = pic.Shape();
        kit::Quad(wall, kView.At(side, 0, 1), kView.At(side, 1, 1), kView.At(side, 1, kFar),
                  kView.At(side, 0, kFar));
        const float nearX = side * 1080.0f;
        const float farX = kView.At(side, 0, kFar).x;
        pic.Fill(wall, Paint::Linear({nearX, 0.0f}, Hex(0x4a5250), {farX, 0.0f}, Hex(0x121614))
                           .Textured(0.12f, {60.0f, 90.0f}, side < 0.5f ? 1101u : 1102u));
        Coverage& tiles = pic.Shape();
        kit::Quad(tiles, kView.At(side, 0, 1), kView.At(side, 0.4f, 1), kView.At(side, 0.4f, kFar),
                  kView.At(side, 0, kFar));
        pic.Fill(tiles, Paint::Linear({nearX, 0.0f}, Hex(0x2a4a40), {farX, 0.0f}, Hex(0x0a1210)));
        Coverage& grout = pic.Shape();
        for (float up = 0.08f; up < 0.4f; up += 0.08f) {
            grout.Line(kView.At(side, up, 1), kView.At(side, up, kFar), 3.0f);
        }
        for (float z = 1.0f; z < kFar; z += 0.12f) {
            grout.Line(kView.At(side, 0, z), kView.At(side, 0.4f, z), 3.0f / z);
        }
        pic.Fill(grout, Hex(0x000000, 0.35f));
    }
    Coverage& ceiling = pic.Shape();
    kit::Quad(ceiling, kView.At(0, 1, 1), kView.At(1, 1, 1), kView.At(1, 1, kFar),
              kView.At(0, 1, kFar));
    pic.Fill(ceiling, Hex(0x141816));
    Coverage& floor = pic.Shape();
    kit::Quad(floor, kView.At(0, 0, 1), kView.At(1, 0, 1), kView.At(1, 0, kFar),
              kView.At(0, 0, kFar));
    pic.Fill(floor, Paint::Vertical(kView.At(0, 0, kFar).y, Hex(0x0e100e), 1920.0f, Hex(0x2a2e2a)));
    Coverage& checks = pic.Shape();
    for (int row = 0; row < 16; ++row) {
        const float z0 = 1.0f + 0.23f * static_cast<float>(row);
        const float z1 = z0 + 0.23f;
        for (int col = 0; col < 8; ++col) {
            if ((row + col) % 2 == 0) {
                const float x0 = static_cast<float>(col) / 8.0f;
                const float x1 = x0 + 0.125f;
                kit::Quad(checks, kView.At(x0, 0, z0), kView.At(x1, 0, z0), kView.At(x1, 0, z1),
                          kView.At(x0, 0, z1));
            }
        }
    }
    pic.Fill(checks, Hex(0x000000, 0.4f));
    Coverage& end = pic.Shape();
    end.Rect(kView.At(0, 0, kFar).x, kView.At(0, 1, kFar).y, kView.At(1, 0, kFar).x,
             kView.At(0, 0, kFar).y);
    pic.Fill(end, Hex(0x0a0c0b));
    // The exit sign glows at the far end.
    const Vec2 sign = kView.At(0.5f, 0.8f, kFar);
    pic.FillRect(sign.x - 36.0f, sign.y - 12.0f, sign.x + 36.0f, sign.y + 12.0f, Hex(0x1a6a3a));
    pic.Glow(sign, 160.0f, Hex(0x1a6a3a), 0.4f);
}

// A bed against one wall, from depth z over `length`.
void Bed(Coverage& frame, Coverage& sheet, float side, float z, float length) {
    const float inner = side < 0.5f ? 0.34f : 0.66f;
    const float wall = side;
    const float z1 = z + length;
    kit::Quad(sheet, kView.At(wall, 0.2f, z), kView.At(inner, 0.2f, z), kView.At(inner, 0.2f, z1),
              kView.At(wall, 0.2f, z1));
    kit::Quad(sheet, kView.At(inner, 0.2f, z), kView.At(inner, 0.13f, z),
              kView.At(inner, 0.13f, z1), kView.At(inner, 0.2f, z1));
    frame.Line(kView.At(inner, 0.0f, z), kView.At(inner, 0.32f, z), 10.0f / z);  // foot rail
    frame.Line(kView.At(wall, 0.32f, z), kView.At(inner, 0.32f, z), 8.0f / z);
    frame.Line(kView.At(inner, 0.0f, z1), kView.At(inner, 0.2f, z1), 8.0f / z1);
    frame.Line(kView.At(inner, 0.13f, z), kView.At(inner, 0.13f, z1), 6.0f / z);
}

void DrawBeds(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage frames(pic.Width(), pic.Height());
    Coverage sheets(pic.Width(), pic.Height());
    Coverage& region = art.Mask().Shape();
    constexpr std::array<float, 4> kLeft{1.15f, 2.05f, 2.85f, 3.6f};
    for (const float z : kLeft) {
        Bed(frames, sheets, 0.0f, z, 0.55f);
    }
    for (const float z : {2.4f, 3.2f, 3.9f}) {
        Bed(frames, sheets, 1.0f, z, 0.5f);
    }
    pic.Fill(sheets, Paint::Vertical(700.0f, Hex(0x2a302e), 1600.0f, Hex(0x5e645e))
                         .Textured(0.2f, {40.0f, 20.0f}, 1103u));
    pic.Fill(frames, Hex(0x1a1c1c));
    for (const float z : kLeft) {
        kit::Quad(region, kView.At(0.0f, 0.0f, z), kView.At(0.34f, 0.0f, z),
                  kView.At(0.34f, 0.34f, z), kView.At(0.0f, 0.34f, z + 0.55f));
    }
    art.PaintRegion("beds", region);
}

void DrawLights(Canvas& pic) {
    constexpr std::array<float, 3> kDepths{1.5f, 2.6f, 3.8f};
    constexpr std::array<float, 3> kPower{0.45f, 0.5f, 0.1f};
    for (std::size_t i = 0; i < kDepths.size(); ++i) {
        const float z = kDepths[i];
        pic.Glow(kView.At(0.5f, 0.9f, z), 800.0f / z, Hex(0x5a6a60), kPower[i]);
        Coverage& tube = pic.Shape();
        kit::Quad(tube, kView.At(0.45f, 1, z), kView.At(0.55f, 1, z), kView.At(0.55f, 1, z + 0.3f),
                  kView.At(0.45f, 1, z + 0.3f), 2.0f);
        pic.Fill(tube, Mix(Hex(0x2a302c), Hex(0xe0f0e8), kPower[i] * 1.8f));
    }
}

void DrawCurtain(StageArt& art) {
    Canvas& pic = art.Picture();
    // The empty bed's foot shows below the curtain.
    Coverage& bed = pic.Shape();
    bed.Rect(kCurtainX0 + 40.0f, kCurtainBottom - 30.0f, 1080.0f, kCurtainBottom + 60.0f);
    pic.Fill(bed, Paint::Vertical(kCurtainBottom - 30.0f, Hex(0x7a807a), kCurtainBottom + 60.0f,
                                  Hex(0x2a2e2a)));
    Coverage& legs = pic.Shape();
    for (const float x : {kCurtainX0 + 60.0f, 1040.0f}) {
        legs.Line({x, kCurtainBottom}, {x, kCurtainBottom + 170.0f}, 12.0f);
    }
    pic.Fill(legs, Hex(0x1a1c1c));
    // A lamp on the far side lights the curtain from behind.
    Coverage curtain(pic.Width(), pic.Height());
    std::array<Vec2, 8> cloth{
        Vec2{kCurtainX0, kCurtainTop},   {1080.0f, kCurtainTop},
        {1080.0f, kCurtainBottom},       {980.0f, kCurtainBottom - 14.0f},
        {870.0f, kCurtainBottom + 4.0f}, {770.0f, kCurtainBottom - 16.0f},
        {690.0f, kCurtainBottom + 2.0f}, {kCurtainX0 - 10.0f, kCurtainBottom - 10.0f}};
    curtain.Polygon(cloth, 2.0f);
    pic.Fill(curtain, Paint::Radial({880.0f, 900.0f}, 620.0f, Hex(0x8aa49a), Hex(0x2a3a34))
                          .Textured(0.35f, {22.0f, 1200.0f}, 1105u));
    Coverage& silhouette = pic.Shape();
    kit::Figure(silhouette, kSilhouetteFeet, kSilhouetteHeight, -0.02f, 1.0f);
    silhouette.Blur(14);
    silhouette.Intersect(curtain);
    pic.Fill(silhouette, Hex(0x0a100e, 0.34f));
    Coverage& rail = pic.Shape();
    rail.Rect(kCurtainX0 - 20.0f, kCurtainTop - 16.0f, 1080.0f, kCurtainTop - 4.0f);
    for (float x = kCurtainX0; x < 1080.0f; x += 44.0f) {
        rail.Ring({x, kCurtainTop - 2.0f}, 8.0f, 3.0f);
    }
    pic.Fill(rail, Hex(0x6a6e6a));
    Coverage& region = art.Mask().Shape();
    region.Polygon(cloth);
    art.PaintRegion("curtain", region);
}

void DrawWheelchair(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 c{300.0f, 1560.0f};
    Coverage& chair = pic.Shape();
    chair.Ring(c + Vec2{30.0f, 70.0f}, 110.0f, 12.0f);
    chair.Ring(c + Vec2{-130.0f, 150.0f}, 30.0f, 8.0f);
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 0.5236f;
        const Vec2 d{110.0f * std::cos(a), 110.0f * std::sin(a)};
        chair.Line(c + Vec2{30.0f, 70.0f} - d, c + Vec2{30.0f, 70.0f} + d, 3.0f);
    }
    chair.Line(c + Vec2{-40.0f, -200.0f}, c + Vec2{-10.0f, 60.0f}, 12.0f);
    chair.Line(c + Vec2{-10.0f, 60.0f}, c + Vec2{-150.0f, 60.0f}, 12.0f);
    chair.Line(c + Vec2{-150.0f, 60.0f}, c + Vec2{-130.0f, 150.0f}, 10.0f);
    chair.Line(c + Vec2{-40.0f, -200.0f}, c + Vec2{-70.0f, -210.0f}, 12.0f);
    pic.Fill(chair, Hex(0x3a3e3e));
    Coverage& seat = pic.Shape();
    kit::Quad(seat, c + Vec2{-30.0f, -190.0f}, c + Vec2{-10.0f, 40.0f}, c + Vec2{-160.0f, 40.0f},
              c + Vec2{-160.0f, 10.0f});
    pic.Fill(seat, Hex(0x1a0e0e));
    Coverage& region = art.Mask().Shape();
    region.Rect(c.x - 190.0f, c.y - 230.0f, c.x + 150.0f, c.y + 190.0f);
    art.PaintRegion("wheelchair", region);
}

void DrawDripStand(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x = 560.0f;
    Coverage& stand = pic.Shape();
    stand.Line({x, 720.0f}, {x, 1560.0f}, 8.0f);
    stand.Line({x - 50.0f, 730.0f}, {x + 50.0f, 730.0f}, 6.0f);
    for (const float dx : {-70.0f, 0.0f, 70.0f}) {
        stand.Line({x, 1560.0f}, {x + dx, 1600.0f}, 6.0f);
    }
    pic.Fill(stand, Hex(0x5a5e5a));
    Coverage& bag = pic.Shape();
    bag.RoundRect(x - 46.0f, 740.0f, x - 6.0f, 840.0f, 12.0f);
    pic.Fill(bag, Paint::Vertical(740.0f, Hex(0xa0a8a0, 0.5f), 840.0f, Hex(0x6a1010, 0.7f)));
    pic.DrawLine({x - 26.0f, 840.0f}, {x - 40.0f, 1200.0f}, 2.0f, Hex(0x8a9088, 0.6f));
    Coverage& region = art.Mask().Shape();
    region.Rect(x - 80.0f, 700.0f, x + 80.0f, 1610.0f);
    art.PaintRegion("drip stand", region);
}

}  // namespace

void HospitalWard(StageArt& art) {
    DrawShell(art.Picture());
    DrawLights(art.Picture());
    DrawBeds(art);
    DrawCurtain(art);
    DrawDripStand(art);
    DrawWheelchair(art);
    kit::Finish(art.Picture(), art.Seed(), Hex(0x5a6a64), 0.04f, 0.1f, 0.88f);

    // The whole figure behind the cloth, from the head to where the curtain ends, with a margin
    // for a finger at its edge (its shadow is blurred); the bed's foot below stays out.
    Coverage& answer = art.Mask().Shape();
    kit::Figure(answer, kSilhouetteFeet, kSilhouetteHeight, -0.02f, 1.0f);
    answer.Grow(28);
    const Vec2 head = kSilhouetteFeet + Vec2{0.0f, -kSilhouetteHeight};
    answer.Rect(head.x - 105.0f, head.y - 10.0f, head.x + 105.0f, head.y + 400.0f);
    answer.SetMode(Coverage::Mode::Cut);
    answer.Rect(0.0f, kCurtainBottom - 16.0f, 1080.0f, 1920.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
