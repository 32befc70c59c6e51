// A reading corner in the evening: a standing lamp on the right, an armchair, a side table with
// a vase, a wall clock, a framed print and an old brown water stain on the plaster. The frame,
// the clock and the vase throw their soft shadows away from the lamp, as they should; the
// armchair's shadow on the wall falls toward it.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kFloorLine = 1080.0f;
constexpr Vec2 kLampShade{890.0f, 470.0f};
constexpr float kLampFoot = 1260.0f;
// The armchair, drawn from its top-left corner at unit scale.
constexpr Vec2 kChair{250.0f, 700.0f};
// Where its wrong shadow lands on the wall: shifted toward the lamp, a little larger and higher.
constexpr Vec2 kShadowShift{270.0f, -70.0f};
constexpr float kShadowScale = 1.08f;

// An armchair's outline from its top-left corner: the back, the two arms, the seat and the
// legs, about 330 x 480 at scale 1.
void ChairShape(Coverage& shape, Vec2 at, float scale, float feather) {
    const float s = scale;
    auto rect = [&](float x0, float y0, float x1, float y1, float r) {
        shape.RoundRect(at.x + x0 * s, at.y + y0 * s, at.x + x1 * s, at.y + y1 * s, r * s, feather);
    };
    rect(30.0f, 0.0f, 300.0f, 300.0f, 90.0f);     // back
    rect(0.0f, 150.0f, 80.0f, 380.0f, 36.0f);     // left arm
    rect(250.0f, 150.0f, 330.0f, 380.0f, 36.0f);  // right arm
    rect(20.0f, 270.0f, 310.0f, 400.0f, 24.0f);   // seat and skirt
    rect(36.0f, 390.0f, 60.0f, 480.0f, 8.0f);     // legs
    rect(270.0f, 390.0f, 294.0f, 480.0f, 8.0f);
}

void DrawRoom(Canvas& pic) {
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, kFloorLine, Hex(0x4a4a3a), 1501u);
    // Picture rail and skirting.
    pic.FillRect(0.0f, 250.0f, 1080.0f, 262.0f, Hex(0x2a2418));
    pic.FillRect(0.0f, kFloorLine - 40.0f, 1080.0f, kFloorLine,
                 Paint::Vertical(kFloorLine - 40.0f, Hex(0x3a3024), kFloorLine, Hex(0x1a140e)));
    // A rug-covered floor, seen from a little above.
    pic.FillRect(0.0f, kFloorLine, 1080.0f, 1920.0f,
                 Paint::Vertical(kFloorLine, Hex(0x2a1e16), 1920.0f, Hex(0x120c08))
                     .Textured(0.18f, {120.0f, 14.0f}, 1503u));
    Coverage& rug = pic.Shape();
    const std::array<Vec2, 4> r{
        Vec2{120.0f, 1230.0f}, {960.0f, 1230.0f}, {1080.0f, 1760.0f}, {0.0f, 1760.0f}};
    rug.Polygon(r, 3.0f);
    pic.Fill(rug, Paint::Vertical(1230.0f, Hex(0x4a2222), 1760.0f, Hex(0x2a1010))
                      .Textured(0.2f, {16.0f, 16.0f}, 1505u));
    // The lamp's light on the wall: brightest beside the shade, falling off to the left.
    pic.Glow(kLampShade + Vec2{-40.0f, 60.0f}, 900.0f, Hex(0xc08a4a), 0.45f);
    pic.Glow(kLampShade + Vec2{0.0f, 120.0f}, 300.0f, Hex(0xffc880), 0.25f);
}

void DrawPrint(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x0 = 330.0f;
    const float y0 = 330.0f;
    const float x1 = 560.0f;
    const float y1 = 520.0f;
    // Its shadow falls down and to the left, away from the lamp.
    Coverage& shadow = pic.Shape();
    shadow.Rect(x0 - 22.0f, y0 + 14.0f, x1 - 22.0f, y1 + 14.0f, 16.0f);
    pic.Fill(shadow, Hex(0x0a0804, 0.3f));
    pic.FillRect(x0, y0, x1, y1, Paint::Linear({x0, y0}, Hex(0x5a4024), {x1, y1}, Hex(0x2a1c10)));
    pic.FillRect(x0 + 16.0f, y0 + 16.0f, x1 - 16.0f, y1 - 16.0f,
                 Paint::Vertical(y0, Hex(0x6a8aa0), y1, Hex(0xb8a070)));
    Coverage& hills = pic.Shape();
    hills.Ellipse({x0 + 80.0f, y1 - 16.0f}, 110.0f, 60.0f, 2.0f);
    hills.Ellipse({x1 - 60.0f, y1 - 16.0f}, 120.0f, 44.0f, 2.0f);
    hills.Intersect([&] {
        Coverage inside(pic.Width(), pic.Height());
        inside.Rect(x0 + 16.0f, y0 + 16.0f, x1 - 16.0f, y1 - 16.0f, 1.0f);
        return inside;
    }());
    pic.Fill(hills, Hex(0x4a6a3a));
    Coverage& region = art.Mask().Shape();
    region.Rect(x0 - 10.0f, y0 - 10.0f, x1 + 10.0f, y1 + 10.0f);
    art.PaintRegion("framed print", region);
}

// The side table and the vase take no event of their own: a tap there is simply wrong.
void DrawSideTable(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x = 110.0f;
    const float top = 980.0f;
    // The vase's shadow on the wall, to its left and up.
    Coverage& shadow = pic.Shape();
    shadow.Ellipse({x - 40.0f, top - 120.0f}, 36.0f, 70.0f, 14.0f);
    shadow.Taper({x - 40.0f, top - 180.0f}, {x - 80.0f, top - 280.0f}, 12.0f, 3.0f, 8.0f);
    shadow.Taper({x - 40.0f, top - 180.0f}, {x - 20.0f, top - 300.0f}, 12.0f, 3.0f, 8.0f);
    pic.Fill(shadow, Hex(0x0a0804, 0.26f));
    Coverage& table = pic.Shape();
    table.Ellipse({x, top}, 100.0f, 20.0f, 1.5f);
    table.Rect(x - 10.0f, top, x + 10.0f, 1230.0f, 1.5f);
    table.Ellipse({x, 1230.0f}, 56.0f, 12.0f, 1.5f);
    pic.Fill(table,
             Paint::Linear({x - 100.0f, 0.0f}, Hex(0x2a1a10), {x + 100.0f, 0.0f}, Hex(0x7a5232)));
    Coverage& vase = pic.Shape();
    vase.Ellipse({x, top - 50.0f}, 34.0f, 48.0f, 1.5f);
    vase.Rect(x - 12.0f, top - 120.0f, x + 12.0f, top - 80.0f, 1.5f);
    pic.Fill(vase,
             Paint::Linear({x - 34.0f, 0.0f}, Hex(0x1a3a4a), {x + 34.0f, 0.0f}, Hex(0x6ab0c8)));
    Coverage& stems = pic.Shape();
    stems.Curve({x, top - 110.0f}, {x - 20.0f, top - 180.0f}, {x - 50.0f, top - 250.0f}, 4.0f, 2.0f,
                1.2f);
    stems.Curve({x, top - 110.0f}, {x + 10.0f, top - 200.0f}, {x + 30.0f, top - 270.0f}, 4.0f, 2.0f,
                1.2f);
    pic.Fill(stems, Hex(0x3a5a2a));
    for (const Vec2 bloom : {Vec2{x - 50.0f, top - 255.0f}, Vec2{x + 30.0f, top - 275.0f}}) {
        Coverage& flower = pic.Shape();
        flower.Circle(bloom, 18.0f, 2.0f);
        pic.Fill(flower, Paint::Radial(bloom, 18.0f, Hex(0xf0d060), Hex(0xc07020)));
    }
}

// A dried water stain on the wall between the clock and the chair: a leak from the room above
// that ran down the plaster, so it is long and ragged, with trickles below it and a darker tide
// line along its top, and nothing like the round shape of the clock's own shadow.
void DrawStain(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 at{170.0f, 610.0f};
    // Lobes of uneven size at uneven angles, spreading down and to one side as the water did.
    struct Lobe {
        Vec2 offset;
        float rx, ry, angle;
    };
    constexpr Lobe kLobes[] = {
        {{-8.0f, -34.0f}, 44.0f, 16.0f, 0.35f}, {{-38.0f, -14.0f}, 20.0f, 26.0f, -0.5f},
        {{20.0f, -16.0f}, 30.0f, 18.0f, -0.7f}, {{-4.0f, 4.0f}, 22.0f, 30.0f, 0.9f},
        {{34.0f, 14.0f}, 14.0f, 22.0f, 0.3f},   {{-26.0f, 22.0f}, 16.0f, 14.0f, 0.2f},
    };
    Coverage& blot = pic.Shape();
    for (const Lobe& lobe : kLobes) {
        blot.Ellipse(at + lobe.offset, lobe.rx, lobe.ry, 3.0f, lobe.angle);
    }
    // Thin trickles of unequal length below it.
    blot.Line(at + Vec2{-26.0f, 30.0f}, at + Vec2{-29.0f, 78.0f}, 3.0f, 2.0f);
    blot.Line(at + Vec2{4.0f, 30.0f}, at + Vec2{5.0f, 52.0f}, 2.5f, 2.0f);
    blot.Line(at + Vec2{36.0f, 32.0f}, at + Vec2{39.0f, 92.0f}, 3.0f, 2.0f);
    blot.Blur(5);
    pic.Fill(blot, Hex(0x3a2408, 0.28f));
    // The tide line: darker arcs along the top edges of the upper lobes only.
    Coverage& tide = pic.Shape();
    tide.Line(at + Vec2{-62.0f, -22.0f}, at + Vec2{-40.0f, -42.0f}, 3.0f, 2.0f);
    tide.Line(at + Vec2{-40.0f, -42.0f}, at + Vec2{-2.0f, -52.0f}, 2.5f, 2.0f);
    tide.Line(at + Vec2{-2.0f, -52.0f}, at + Vec2{26.0f, -38.0f}, 3.0f, 2.0f);
    tide.Line(at + Vec2{26.0f, -38.0f}, at + Vec2{50.0f, -30.0f}, 2.0f, 2.0f);
    tide.Blur(2);
    pic.Fill(tide, Hex(0x2a1804, 0.3f));
    Coverage& region = art.Mask().Shape();
    region.Rect(at.x - 75.0f, at.y - 62.0f, at.x + 75.0f, at.y + 72.0f);
    art.PaintRegion("water stain", region);
}

// A small round wall clock at the left; its shadow, like the print's, falls left and down. It
// takes no event of its own: a tap there is simply wrong.
void DrawClock(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 at{130.0f, 430.0f};
    Coverage& shadow = pic.Shape();
    shadow.Circle(at + Vec2{-20.0f, 12.0f}, 56.0f, 16.0f);
    pic.Fill(shadow, Hex(0x0a0804, 0.3f));
    Coverage& rim = pic.Shape();
    rim.Circle(at, 56.0f, 1.5f);
    pic.Fill(rim, Paint::Linear(at + Vec2{56.0f, 0.0f}, Hex(0x8a6a40), at - Vec2{56.0f, 0.0f},
                                Hex(0x3a2a18)));
    Coverage& face = pic.Shape();
    face.Circle(at, 46.0f, 1.5f);
    pic.Fill(face, Paint::Linear(at + Vec2{46.0f, 0.0f}, Hex(0xe8dcc0), at - Vec2{46.0f, 0.0f},
                                 Hex(0x9a8e78)));
    Coverage& hands = pic.Shape();
    hands.Line(at, at + Vec2{0.0f, -34.0f}, 4.0f, 1.0f);
    hands.Line(at, at + Vec2{22.0f, 10.0f}, 5.0f, 1.0f);
    pic.Fill(hands, Hex(0x1a1410));
}

void DrawChair(StageArt& art) {
    Canvas& pic = art.Picture();
    // The shadow on the wall, toward the lamp: soft edged, as a lamp's shadow is.
    Coverage& shadow = pic.Shape();
    ChairShape(shadow, kChair + kShadowShift, kShadowScale, 2.0f);
    shadow.Intersect([&] {
        Coverage wall(pic.Width(), pic.Height());
        wall.Rect(0.0f, 0.0f, 1080.0f, kFloorLine - 2.0f, 1.0f);
        return wall;
    }());
    // As faint as the print's and the clock's shadows, and softer than theirs, being cast from
    // further off.
    shadow.Blur(20);
    pic.Fill(shadow, Hex(0x0a0804, 0.26f));
    // The chair itself, lit from the right.
    const Colour fabric = Hex(0x3a4a2a);
    Coverage& body = pic.Shape();
    ChairShape(body, kChair, 1.0f, 2.0f);
    pic.Fill(body, Paint::Linear(kChair + Vec2{330.0f, 0.0f}, Shade(fabric, 1.5f), kChair,
                                 Shade(fabric, 0.45f))
                       .Textured(0.12f, {14.0f, 14.0f}, 1511u));
    Coverage& cushion = pic.Shape();
    cushion.RoundRect(kChair.x + 70.0f, kChair.y + 250.0f, kChair.x + 260.0f, kChair.y + 300.0f,
                      20.0f, 3.0f);
    pic.Fill(cushion, Hex(0xffffff, 0.06f));
    Coverage& floorShadow = pic.Shape();
    floorShadow.Ellipse(kChair + Vec2{150.0f, 485.0f}, 200.0f, 26.0f, 24.0f);
    pic.Fill(floorShadow, Hex(0x000000, 0.5f));
    Coverage& region = art.Mask().Shape();
    ChairShape(region, kChair, 1.0f, 1.0f);
    art.PaintRegion("armchair", region);
}

void DrawLamp(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& pole = pic.Shape();
    pole.Line({kLampShade.x, kLampShade.y + 60.0f}, {kLampShade.x, kLampFoot - 20.0f}, 10.0f, 1.5f);
    pole.Ellipse({kLampShade.x, kLampFoot - 10.0f}, 70.0f, 16.0f, 1.5f);
    pic.Fill(pole, Paint::Linear({kLampShade.x - 10.0f, 0.0f}, Hex(0xb09060),
                                 {kLampShade.x + 10.0f, 0.0f}, Hex(0x3a2a18)));
    Coverage& shade = pic.Shape();
    const std::array<Vec2, 4> cone{Vec2{kLampShade.x - 70.0f, kLampShade.y - 80.0f},
                                   {kLampShade.x + 70.0f, kLampShade.y - 80.0f},
                                   {kLampShade.x + 120.0f, kLampShade.y + 70.0f},
                                   {kLampShade.x - 120.0f, kLampShade.y + 70.0f}};
    shade.Polygon(cone, 1.5f);
    shade.Ellipse({kLampShade.x, kLampShade.y + 70.0f}, 120.0f, 16.0f, 1.5f);
    pic.Fill(shade, Paint::Vertical(kLampShade.y - 80.0f, Hex(0xfff0c8), kLampShade.y + 70.0f,
                                    Hex(0xf0b060)));
    pic.Glow(kLampShade, 220.0f, Hex(0xffd890), 0.55f);
    Coverage& region = art.Mask().Shape();
    region.Rect(kLampShade.x - 130.0f, kLampShade.y - 90.0f, kLampShade.x + 130.0f,
                kLampFoot + 10.0f);
    art.PaintRegion("lamp", region);
}

}  // namespace

void ReadingCorner(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawRoom(pic);
    DrawPrint(art);
    DrawStain(art);
    DrawSideTable(art);
    DrawChair(art);
    DrawLamp(art);
    DrawClock(art);
    kit::Finish(pic, art.Seed(), Hex(0x3a3428), 0.0f, 0.1f, 0.8f);

    // The chair's shadow on the wall, as drawn, with a margin for a finger.
    Coverage& answer = art.Mask().Shape();
    ChairShape(answer, kChair + kShadowShift, kShadowScale, 1.0f);
    answer.Intersect([&] {
        Coverage wall(pic.Width(), pic.Height());
        wall.Rect(0.0f, 0.0f, 1080.0f, kFloorLine, 1.0f);
        return wall;
    }());
    answer.Grow(12);
    // The chair keeps its own region where the shadow lies behind it.
    answer.SetMode(Coverage::Mode::Cut);
    ChairShape(answer, kChair, 1.0f, 1.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
