// An old tiled bathroom under a bare bulb: a clawfoot tub, a shower curtain and a towel rail.
// Long black hair spills out of the tub over its rim; nothing else in the room is stained red,
// so the hair is the one thing that does not belong.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kFloorY = 1200.0f;
constexpr Vec2 kBulb{300.0f, 420.0f};
constexpr float kRimY = 880.0f;
constexpr float kRodY = 450.0f;
constexpr float kRailY = 580.0f;
constexpr float kTubX0 = 170.0f;
constexpr float kTubX1 = 1000.0f;
constexpr float kHairX = 690.0f;

void DrawTiles(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillRect(0.0f, 0.0f, 1080.0f, kFloorY,
                 Paint::Vertical(0.0f, Hex(0x1e2420), kFloorY, Hex(0x4a5446))
                     .Textured(0.1f, {60.0f, 60.0f}, 501u));
    constexpr float kTile = 120.0f;
    Coverage& grout = pic.Shape();
    for (float y = 60.0f; y < kFloorY; y += kTile) {
        grout.Rect(0.0f, y - 2.0f, 1080.0f, y + 2.0f);
    }
    for (float x = 0.0f; x <= 1080.0f; x += kTile) {
        grout.Rect(x - 2.0f, 0.0f, x + 2.0f, kFloorY);
    }
    pic.Fill(grout, Hex(0x0a0c0a, 0.7f));
    // A few stained tiles and one cracked.
    Random& random = art.Rng();
    for (int i = 0; i < 14; ++i) {
        const float tx = static_cast<float>(random.RangeInt(0, 8)) * kTile;
        const float ty = 60.0f + static_cast<float>(random.RangeInt(0, 8)) * kTile;
        pic.FillRect(tx + 3.0f, ty + 3.0f, tx + kTile - 3.0f, ty + kTile - 3.0f,
                     Hex(0x1a1c10, random.Range(0.15f, 0.35f)));
    }
    Coverage& crack = pic.Shape();
    const std::array<Vec2, 5> line{Vec2{845.0f, 185.0f},
                                   {870.0f, 230.0f},
                                   {860.0f, 262.0f},
                                   {900.0f, 300.0f},
                                   {930.0f, 298.0f}};
    crack.Polyline(line, 2.0f);
    pic.Fill(crack, Hex(0x050605, 0.8f));
    // Grime rising from the floor.
    pic.FillRect(
        0.0f, kFloorY - 600.0f, 1080.0f, kFloorY,
        Paint::Vertical(kFloorY - 600.0f, Hex(0x2a2010, 0.0f), kFloorY, Hex(0x2a2010, 0.7f))
            .Textured(0.8f, {90.0f, 40.0f}, 503u),
        Blend::Multiply);
    // Chequered floor.
    Coverage& dark = pic.Shape();
    float y = kFloorY;
    float size = 60.0f;
    int row = 0;
    while (y < 1920.0f) {
        for (int col = 0; col < 20; ++col) {
            if ((col + row) % 2 == 0) {
                const float x = static_cast<float>(col) * size * 1.6f - size * 0.8f;
                dark.Rect(x, y, x + size * 1.6f, y + size);
            }
        }
        y += size;
        size *= 1.25f;
        ++row;
    }
    pic.FillRect(0.0f, kFloorY, 1080.0f, 1920.0f,
                 Paint::Vertical(kFloorY, Hex(0x3a3c34), 1920.0f, Hex(0x6a6a5e)));
    pic.Fill(dark, Paint::Vertical(kFloorY, Hex(0x060605), 1920.0f, Hex(0x121210)));
}

void DrawBulb(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.DrawLine({kBulb.x, 0.0f}, kBulb + Vec2{0.0f, -40.0f}, 4.0f, Hex(0x050505));
    pic.FillRect(kBulb.x - 12.0f, kBulb.y - 48.0f, kBulb.x + 12.0f, kBulb.y - 20.0f, Hex(0x2a2418));
    pic.Glow(kBulb, 1100.0f, Hex(0x4a5030), 0.5f);
    pic.Glow(kBulb, 160.0f, Hex(0xd0d090), 0.5f);
    Coverage& glass = pic.Shape();
    glass.Circle(kBulb, 26.0f);
    pic.Fill(glass, Paint::Radial(kBulb, 30.0f, Hex(0xfffff0), Hex(0xc0c080)));
    Coverage& region = art.Mask().Shape();
    region.Rect(kBulb.x - 70.0f, kBulb.y - 120.0f, kBulb.x + 70.0f, kBulb.y + 60.0f);
    art.PaintRegion("light bulb", region);
}

void DrawTowel(StageArt& art) {
    Canvas& pic = art.Picture();
    constexpr float kTop = kRailY + 6.0f;
    constexpr float kHem = kRailY + 280.0f;
    pic.FillRect(40.0f, kRailY - 6.0f, 230.0f, kRailY + 8.0f, Hex(0x6a6a60));
    Coverage& towel = pic.Shape();
    const std::array<Vec2, 6> cloth{Vec2{60.0f, kTop},      {210.0f, kTop},
                                    {220.0f, kHem - 20.0f}, {180.0f, kHem},
                                    {120.0f, kHem - 15.0f}, {55.0f, kHem + 2.0f}};
    towel.Polygon(cloth, 2.0f);
    pic.Fill(towel, Paint::Vertical(kTop, Hex(0x7a7464), kHem, Hex(0x3a3428))
                        .Textured(0.3f, {10.0f, 120.0f}, 505u));
    // An old towel, greyed and damp toward its hem: worn, not bloodied.
    Coverage& damp = pic.Shape();
    damp.Polygon(cloth);
    pic.Fill(damp, Paint::Vertical(kHem - 120.0f, Hex(0x2a2c26, 0.0f), kHem, Hex(0x2a2c26, 0.45f)),
             Blend::Multiply);
    Coverage& region = art.Mask().Shape();
    region.Rect(30.0f, kRailY - 20.0f, 240.0f, kHem + 15.0f);
    art.PaintRegion("towel", region);
}

void DrawTub(StageArt& art) {
    Canvas& pic = art.Picture();
    constexpr float kBottom = kFloorY + 20.0f;
    // Shadow under the tub.
    Coverage& shadow = pic.Shape();
    shadow.Ellipse({585.0f, kBottom + 60.0f}, 460.0f, 50.0f, 40.0f);
    pic.Fill(shadow, Hex(0x000000, 0.7f));
    for (const float x : {260.0f, 910.0f}) {
        Coverage& foot = pic.Shape();
        foot.Curve({x, kBottom - 60.0f}, {x + (x < 500 ? -30.0f : 30.0f), kBottom + 20.0f},
                   {x + (x < 500 ? -10.0f : 10.0f), kBottom + 60.0f}, 40.0f, 26.0f);
        pic.Fill(foot, Hex(0x3a2a10));
    }
    Coverage& body = pic.Shape();
    body.RoundRect(kTubX0, kRimY, kTubX1, kBottom, 120.0f);
    body.Rect(kTubX0, kRimY, kTubX1, kRimY + 120.0f);
    pic.Fill(body, Paint::Vertical(kRimY, Hex(0x8a8a7c), kBottom, Hex(0x2a2a24))
                       .Textured(0.12f, {40.0f, 40.0f}, 507u));
    // Grey-brown limescale under the tap, where the water has run for years.
    Coverage& scale = pic.Shape();
    scale.Taper({250.0f, kRimY + 30.0f}, {258.0f, kRimY + 200.0f}, 26.0f, 8.0f, 16.0f);
    scale.Taper({300.0f, kRimY + 30.0f}, {297.0f, kRimY + 130.0f}, 14.0f, 5.0f, 10.0f);
    pic.Fill(scale, Hex(0x4a4434, 0.35f));
    Coverage& rim = pic.Shape();
    rim.RoundRect(kTubX0 - 14.0f, kRimY - 14.0f, kTubX1 + 14.0f, kRimY + 16.0f, 14.0f);
    pic.Fill(rim, Paint::Vertical(kRimY - 14.0f, Hex(0xa8a898), kRimY + 16.0f, Hex(0x6a6a60)));
    // Tap and spout at the far end.
    Coverage& tap = pic.Shape();
    tap.Line({250.0f, kRimY - 14.0f}, {250.0f, kRimY - 120.0f}, 18.0f);
    tap.Line({250.0f, kRimY - 120.0f}, {320.0f, kRimY - 120.0f}, 16.0f);
    tap.Line({320.0f, kRimY - 120.0f}, {320.0f, kRimY - 90.0f}, 14.0f);
    pic.Fill(tap, Paint::Linear({240.0f, 0.0f}, Hex(0x8a8878), {330.0f, 0.0f}, Hex(0x2a2a26)));
    Coverage& region = art.Mask().Shape();
    region.RoundRect(kTubX0 - 14.0f, kRimY - 130.0f, kTubX1 + 14.0f, kBottom + 60.0f, 60.0f);
    art.PaintRegion("bathtub", region);
}

void DrawHair(StageArt& art) {
    Canvas& pic = art.Picture();
    Random& random = art.Rng();
    Coverage& hair = pic.Shape();
    for (int i = 0; i < 46; ++i) {
        const float x = kHairX + random.Range(-55.0f, 55.0f);
        const float over = kRimY - 14.0f;
        const float drop = random.Range(90.0f, 230.0f);
        const float sway = random.Range(-30.0f, 30.0f);
        const float width = random.Range(1.5f, 4.0f);
        // Each strand comes up from inside, bends over the rim and hangs down the side.
        hair.Curve({x - sway * 0.3f, over + 8.0f}, {x, over - 14.0f},
                   {x + sway * 0.2f, over + 12.0f}, width + 1.0f, width);
        hair.Curve({x + sway * 0.2f, over + 12.0f}, {x + sway, over + drop * 0.5f},
                   {x + sway * 0.6f, over + drop}, width, 1.0f);
    }
    // A thicker mass where the hair crosses the rim.
    hair.Ellipse({kHairX, kRimY - 2.0f}, 52.0f, 9.0f, 6.0f);
    pic.Fill(hair, Hex(0x030303, 0.92f));
}

void DrawCurtain(StageArt& art) {
    Canvas& pic = art.Picture();
    constexpr float kHem = kRimY - 10.0f;
    pic.FillRect(380.0f, kRodY - 6.0f, 1080.0f, kRodY + 6.0f, Hex(0x6a6a60));
    Coverage& curtain = pic.Shape();
    std::array<Vec2, 8> cloth{Vec2{800.0f, kRodY},   {1080.0f, kRodY},
                              {1080.0f, kHem},       {1020.0f, kHem - 20.0f},
                              {960.0f, kHem + 2.0f}, {900.0f, kHem - 22.0f},
                              {850.0f, kHem - 4.0f}, {790.0f, kHem - 30.0f}};
    curtain.Polygon(cloth, 2.0f);
    pic.Fill(curtain, Paint::Vertical(kRodY, Hex(0x8a9488, 0.7f), kHem, Hex(0x4a5044, 0.8f))
                          .Textured(0.45f, {16.0f, 900.0f}, 509u));
    for (float x = 810.0f; x < 1080.0f; x += 40.0f) {
        Coverage& ring = pic.Shape();
        ring.Ring({x, kRodY + 2.0f}, 10.0f, 3.0f);
        pic.Fill(ring, Hex(0x8a8a80));
    }
    // Mould creeping up from the curtain's hem.
    Coverage& mould = pic.Shape();
    mould.Polygon(cloth);
    pic.Fill(mould,
             Paint::Vertical(kHem - 190.0f, Hex(0x1a2010, 0.0f), kHem, Hex(0x1a2010, 0.8f))
                 .Textured(0.6f, {20.0f, 14.0f}, 511u),
             Blend::Multiply);
    Coverage& region = art.Mask().Shape();
    region.Polygon(cloth);
    art.PaintRegion("shower curtain", region);
}

}  // namespace

void Bathroom(StageArt& art) {
    DrawTiles(art);
    DrawTowel(art);
    DrawCurtain(art);
    DrawTub(art);
    DrawHair(art);
    DrawBulb(art);
    kit::Finish(art.Picture(), art.Seed(), Hex(0x6a7060), 0.04f, 0.12f, 0.85f);

    Coverage& answer = art.Mask().Shape();
    answer.Rect(kHairX - 95.0f, kRimY - 45.0f, kHairX + 95.0f, kRimY + 240.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
