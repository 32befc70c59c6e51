// A back porch on a grey afternoon: a tall cupboard, the back door with its key in the lock, a
// bright window, a washing machine, a pair of boots and wall cupboards overhead. The back door
// and the wall cupboards hang on hinges opposite their knobs, as doors do; the tall cupboard in
// the corner has its hinges on the same edge as its knob.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kFloorLine = 1110.0f;
constexpr float kDoorX0 = 340.0f;
constexpr float kDoorX1 = 690.0f;
constexpr float kDoorTop = 430.0f;
constexpr float kCupboardX0 = 50.0f;
constexpr float kCupboardX1 = 280.0f;

// A hinge straddling the edge at x: two leaves and the knuckle between them.
// Small, as hinges are: they are found by looking for them.
void Hinge(Coverage& shape, float x, float y) {
    shape.RoundRect(x - 10.0f, y, x + 10.0f, y + 40.0f, 2.0f, 1.2f);
}

// A pair of wall cupboards over the door and the tall cupboard, each door hung on its outer edge
// with its knob by the middle, as doors are. They take no event of their own: a tap there is
// simply wrong.
void DrawWallCupboards(Canvas& pic) {
    const float y0 = 150.0f;
    const float y1 = 350.0f;
    const float x0 = 50.0f;
    const float x1 = 690.0f;
    const float mid = (x0 + x1) * 0.5f;
    Coverage& shadow = pic.Shape();
    shadow.Rect(x0 + 10.0f, y1 - 6.0f, x1 + 20.0f, y1 + 24.0f, 16.0f);
    pic.Fill(shadow, Hex(0x000000, 0.3f));
    pic.FillRect(x0, y0, x1, y1,
                 Paint::Linear({x0, 0.0f}, Hex(0x8a9a8a), {x1, 0.0f}, Hex(0x5a6a5a))
                     .Textured(0.08f, {6.0f, 120.0f}, 1715u));
    Coverage& seams = pic.Shape();
    seams.Line({mid, y0}, {mid, y1}, 3.0f, 1.0f);
    for (const float a : {x0, mid}) {
        seams.RoundRect(a + 24.0f, y0 + 24.0f, a + (mid - x0) - 24.0f, y1 - 24.0f, 4.0f, 2.0f);
    }
    pic.Fill(seams, Hex(0x000000, 0.15f));
    Coverage& hinges = pic.Shape();
    for (const float y : {y0 + 20.0f, y1 - 60.0f}) {
        Hinge(hinges, x0, y);
        Hinge(hinges, x1, y);
    }
    pic.Fill(hinges, Hex(0x4a4a4a));
    Coverage& knobs = pic.Shape();
    knobs.Circle({mid - 28.0f, (y0 + y1) * 0.5f}, 10.0f, 1.5f);
    knobs.Circle({mid + 28.0f, (y0 + y1) * 0.5f}, 10.0f, 1.5f);
    pic.Fill(knobs, Hex(0xc0b080));
}

void DrawRoom(Canvas& pic) {
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, kFloorLine, Hex(0x6a6a62), 1701u);
    // Tongue-and-groove boards on the lower wall.
    pic.FillRect(0.0f, 820.0f, 1080.0f, kFloorLine,
                 Paint::Vertical(820.0f, Hex(0x8a8470), kFloorLine, Hex(0x5a5648))
                     .Textured(0.08f, {4.0f, 90.0f}, 1703u));
    Coverage& grooves = pic.Shape();
    for (float x = 0.0f; x < 1080.0f; x += 40.0f) {
        grooves.Line({x, 820.0f}, {x, kFloorLine}, 2.0f);
    }
    pic.Fill(grooves, Hex(0x000000, 0.2f));
    pic.FillRect(0.0f, 812.0f, 1080.0f, 824.0f, Hex(0x4a4638));
    // Quarry tiles on the floor.
    pic.FillRect(0.0f, kFloorLine, 1080.0f, 1920.0f,
                 Paint::Vertical(kFloorLine, Hex(0x6a3a2a), 1920.0f, Hex(0x3a1e14))
                     .Textured(0.12f, {50.0f, 30.0f}, 1705u));
    Coverage& joints = pic.Shape();
    for (float y = kFloorLine; y < 1920.0f; y += 110.0f + (y - kFloorLine) * 0.2f) {
        joints.Line({0.0f, y}, {1080.0f, y}, 3.0f);
    }
    for (float x = -600.0f; x < 1700.0f; x += 160.0f) {
        joints.Line({540.0f + (x - 540.0f) * 0.45f, kFloorLine}, {x, 1920.0f}, 3.0f);
    }
    pic.Fill(joints, Hex(0x1a0e08, 0.45f));
}

void DrawWindow(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x0 = 780.0f;
    const float x1 = 1030.0f;
    const float y0 = 430.0f;
    const float y1 = 760.0f;
    pic.Glow({905.0f, 620.0f}, 600.0f, Hex(0xb0c0c8), 0.35f);
    pic.FillRect(x0, y0, x1, y1, Paint::Vertical(y0, Hex(0xe8f0f4), y1, Hex(0xb8c8cc)));
    Coverage& hedge = pic.Shape();
    hedge.Ellipse({860.0f, y1}, 120.0f, 70.0f, 8.0f);
    hedge.Ellipse({990.0f, y1 - 10.0f}, 90.0f, 80.0f, 8.0f);
    hedge.Intersect([&] {
        Coverage glass(pic.Width(), pic.Height());
        glass.Rect(x0, y0, x1, y1, 1.0f);
        return glass;
    }());
    pic.Fill(hedge, Hex(0x7a9a7a, 0.8f));
    Coverage& frame = pic.Shape();
    frame.Rect(x0 - 18.0f, y0 - 18.0f, x1 + 18.0f, y1 + 18.0f, 1.5f);
    frame.SetMode(Coverage::Mode::Cut);
    frame.Rect(x0, y0, x1, y1, 1.5f);
    frame.SetMode(Coverage::Mode::Add);
    frame.Rect(x0, 588.0f, x1, 600.0f, 1.5f);
    pic.Fill(frame, Hex(0xe8e4d8));
    Coverage& region = art.Mask().Shape();
    region.Rect(x0 - 18.0f, y0 - 18.0f, x1 + 18.0f, y1 + 18.0f);
    art.PaintRegion("window", region);
}

void DrawCupboard(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& shadow = pic.Shape();
    shadow.Rect(kCupboardX1 - 10.0f, kDoorTop + 20.0f, kCupboardX1 + 30.0f, kFloorLine, 16.0f);
    pic.Fill(shadow, Hex(0x000000, 0.3f));
    pic.FillRect(
        kCupboardX0, kDoorTop, kCupboardX1, kFloorLine + 10.0f,
        Paint::Linear({kCupboardX0, 0.0f}, Hex(0x8a9a8a), {kCupboardX1, 0.0f}, Hex(0x5a6a5a))
            .Textured(0.08f, {6.0f, 120.0f}, 1711u));
    Coverage& panel = pic.Shape();
    panel.RoundRect(kCupboardX0 + 24.0f, kDoorTop + 30.0f, kCupboardX1 - 24.0f, 740.0f, 4.0f, 2.0f);
    panel.RoundRect(kCupboardX0 + 24.0f, 780.0f, kCupboardX1 - 24.0f, kFloorLine - 30.0f, 4.0f,
                    2.0f);
    pic.Fill(panel, Hex(0x000000, 0.15f));
    // Its knob on the right edge, and its hinges on the same edge, in the grey-green of its
    // paint.
    Coverage& hinges = pic.Shape();
    Hinge(hinges, kCupboardX1, kDoorTop + 60.0f);
    Hinge(hinges, kCupboardX1, kFloorLine - 130.0f);
    pic.Fill(hinges, Paint::Linear({kCupboardX1 - 16.0f, 0.0f}, Hex(0x5a625a),
                                   {kCupboardX1 + 16.0f, 0.0f}, Hex(0x323832)));
    Coverage& knob = pic.Shape();
    knob.Circle({kCupboardX1 - 34.0f, 770.0f}, 13.0f, 1.5f);
    pic.Fill(knob,
             Paint::Radial({kCupboardX1 - 38.0f, 766.0f}, 13.0f, Hex(0xe0d0a0), Hex(0x6a5a30)));
}

void DrawDoor(StageArt& art) {
    Canvas& pic = art.Picture();
    // Frame (architrave) round the opening.
    Coverage& frame = pic.Shape();
    frame.Rect(kDoorX0 - 34.0f, kDoorTop - 34.0f, kDoorX1 + 34.0f, kFloorLine, 1.5f);
    pic.Fill(frame, Paint::Vertical(kDoorTop, Hex(0xe0dcd0), kFloorLine, Hex(0xa8a498)));
    // The door leaf: boards with a ledge, lit from the window on the right.
    pic.FillRect(kDoorX0, kDoorTop, kDoorX1, kFloorLine,
                 Paint::Linear({kDoorX0, 0.0f}, Hex(0x4a3a2a), {kDoorX1, 0.0f}, Hex(0x7a5a3a))
                     .Textured(0.14f, {6.0f, 200.0f}, 1721u));
    Coverage& boards = pic.Shape();
    for (float x = kDoorX0 + 70.0f; x < kDoorX1; x += 70.0f) {
        boards.Line({x, kDoorTop}, {x, kFloorLine}, 3.0f);
    }
    pic.Fill(boards, Hex(0x000000, 0.25f));
    for (const float y : {kDoorTop + 110.0f, kFloorLine - 150.0f}) {
        pic.FillRect(kDoorX0 + 10.0f, y, kDoorX1 - 10.0f, y + 60.0f,
                     Paint::Vertical(y, Hex(0x8a6a44), y + 60.0f, Hex(0x4a3420)));
    }
    // A small window in the door, grey daylight behind it.
    pic.FillRect(
        kDoorX0 + 90.0f, kDoorTop + 200.0f, kDoorX1 - 90.0f, kDoorTop + 340.0f,
        Paint::Vertical(kDoorTop + 200.0f, Hex(0xd0d8dc), kDoorTop + 340.0f, Hex(0x9aa8ac)));
    // The knob on the right edge ...
    Coverage& knob = pic.Shape();
    knob.Circle({kDoorX1 - 44.0f, 780.0f}, 18.0f, 1.5f);
    pic.Fill(knob, Paint::Radial({kDoorX1 - 50.0f, 774.0f}, 18.0f, Hex(0xf0e0b0), Hex(0x7a6030)));
    Coverage& plate = pic.Shape();
    plate.Circle({kDoorX1 - 44.0f, 780.0f}, 26.0f, 1.5f);
    plate.SetMode(Coverage::Mode::Cut);
    plate.Circle({kDoorX1 - 44.0f, 780.0f}, 18.0f, 1.5f);
    pic.Fill(plate, Hex(0x5a4a2a));
    Coverage& keyhole = pic.Shape();
    keyhole.Circle({kDoorX1 - 44.0f, 830.0f}, 5.0f, 1.0f);
    keyhole.Rect(kDoorX1 - 46.0f, 830.0f, kDoorX1 - 42.0f, 846.0f, 1.0f);
    pic.Fill(keyhole, Hex(0x0a0806));
    // The key left in the lock, a red tag hanging from its ring.
    Coverage& key = pic.Shape();
    key.Rect(kDoorX1 - 47.0f, 826.0f, kDoorX1 - 41.0f, 846.0f, 1.0f);
    key.Ring({kDoorX1 - 44.0f, 858.0f}, 11.0f, 4.0f, 1.0f);
    pic.Fill(key, Hex(0xc8b070));
    Coverage& tag = pic.Shape();
    tag.Line({kDoorX1 - 44.0f, 868.0f}, {kDoorX1 - 52.0f, 900.0f}, 2.0f, 1.0f);
    tag.RoundRect(kDoorX1 - 70.0f, 898.0f, kDoorX1 - 36.0f, 950.0f, 5.0f, 1.2f);
    pic.Fill(tag, Hex(0xb83a2a));
    // ... and the hinges on the other edge.
    Coverage& hinges = pic.Shape();
    Hinge(hinges, kDoorX0, kDoorTop + 40.0f);
    Hinge(hinges, kDoorX0, 760.0f);
    Hinge(hinges, kDoorX0, kFloorLine - 120.0f);
    pic.Fill(hinges, Paint::Linear({kDoorX0 - 16.0f, 0.0f}, Hex(0x6a6a6a), {kDoorX0 + 16.0f, 0.0f},
                                   Hex(0x3a3a3a)));
    Coverage& shade = pic.Shape();
    shade.Rect(kDoorX0, kDoorTop, kDoorX0 + 30.0f, kFloorLine, 20.0f);
    pic.Fill(shade, Hex(0x000000, 0.3f));
    Coverage& region = art.Mask().Shape();
    region.Rect(kDoorX0 - 34.0f, kDoorTop - 34.0f, kDoorX1 + 34.0f, kFloorLine);
    art.PaintRegion("back door", region);
}

void DrawWasher(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x0 = 700.0f;
    const float x1 = 1040.0f;
    const float y0 = 1180.0f;
    const float y1 = 1560.0f;
    Coverage& shadow = pic.Shape();
    shadow.Ellipse({(x0 + x1) * 0.5f, y1}, 200.0f, 24.0f, 20.0f);
    pic.Fill(shadow, Hex(0x000000, 0.5f));
    Coverage& body = pic.Shape();
    body.RoundRect(x0, y0, x1, y1, 18.0f, 2.0f);
    pic.Fill(body, Paint::Linear({x0, y0}, Hex(0xf0f0ec), {x1, y1}, Hex(0xa0a4a0)));
    pic.FillRect(x0 + 20.0f, y0 + 20.0f, x1 - 20.0f, y0 + 70.0f, Hex(0xd0d4d0));
    Coverage& dial = pic.Shape();
    dial.Circle({x1 - 60.0f, y0 + 45.0f}, 16.0f, 1.5f);
    pic.Fill(dial, Hex(0x6a6e6a));
    const Vec2 drum{(x0 + x1) * 0.5f, y0 + 220.0f};
    Coverage& ring = pic.Shape();
    ring.Circle(drum, 110.0f, 1.5f);
    pic.Fill(ring, Paint::Linear(drum - Vec2{110.0f, 110.0f}, Hex(0xc8ccc8),
                                 drum + Vec2{110.0f, 110.0f}, Hex(0x5a5e5a)));
    Coverage& glass = pic.Shape();
    glass.Circle(drum, 84.0f, 1.5f);
    pic.Fill(glass, Paint::Radial(drum - Vec2{20.0f, 20.0f}, 100.0f, Hex(0x5a7a9a), Hex(0x1a2a3a)));
    Coverage& laundry = pic.Shape();
    laundry.Ellipse(drum + Vec2{0.0f, 40.0f}, 70.0f, 34.0f, 10.0f);
    pic.Fill(laundry, Hex(0xc04a4a, 0.7f));
    Coverage& region = art.Mask().Shape();
    region.Rect(x0, y0, x1, y1);
    art.PaintRegion("washing machine", region);
}

void DrawBoots(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& region = art.Mask().Shape();
    for (const float x : {250.0f, 360.0f}) {
        Coverage& boot = pic.Shape();
        boot.RoundRect(x - 36.0f, 1200.0f, x + 30.0f, 1400.0f, 14.0f, 1.5f);
        boot.Ellipse({x + 10.0f, 1395.0f}, 62.0f, 26.0f, 1.5f);
        pic.Fill(boot,
                 Paint::Linear({x - 36.0f, 0.0f}, Hex(0x2a4a2a), {x + 60.0f, 0.0f}, Hex(0x5a8a4a)));
        Coverage& mud = pic.Shape();
        mud.Ellipse({x + 10.0f, 1410.0f}, 64.0f, 14.0f, 6.0f);
        pic.Fill(mud, Hex(0x2a1a0e, 0.7f));
    }
    region.Rect(190.0f, 1190.0f, 440.0f, 1430.0f);
    art.PaintRegion("boots", region);
}

}  // namespace

void BackPorch(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawRoom(pic);
    DrawWindow(art);
    DrawCupboard(art);
    DrawWallCupboards(pic);
    DrawDoor(art);
    DrawWasher(art);
    DrawBoots(art);
    kit::Finish(pic, art.Seed(), Hex(0x5a5a58), 0.0f, 0.08f, 0.7f);

    // The tall cupboard, its hinges included.
    Coverage& answer = art.Mask().Shape();
    answer.Rect(kCupboardX0 - 16.0f, kDoorTop, kCupboardX1 + 14.0f, kFloorLine + 10.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
