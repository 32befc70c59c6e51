// A small kitchen at dusk: a window over the sink with the last of the sunset, a pendant lamp,
// a kettle on the stove, a potted herb on the sill, one cupboard door left standing open. The
// small wall clock beside the window has thirteen hour marks round its face.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kCounterTop = 1240.0f;
constexpr float kWindowX0 = 110.0f;
constexpr float kWindowX1 = 560.0f;
constexpr float kWindowY0 = 420.0f;
constexpr float kWindowY1 = 930.0f;
constexpr Vec2 kClock{810.0f, 600.0f};
constexpr float kClockRadius = 70.0f;
constexpr int kClockMarks = 13;

void DrawWalls(Canvas& pic) {
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, kCounterTop, Hex(0x5a5244), 1301u);
    // Tiled splashback between the counter and the window's sill height.
    pic.FillRect(0.0f, 960.0f, 1080.0f, kCounterTop,
                 Paint::Vertical(960.0f, Hex(0x8a9288), kCounterTop, Hex(0x6a726a))
                     .Textured(0.08f, {30.0f, 30.0f}, 1303u));
    Coverage& grout = pic.Shape();
    for (float y = 960.0f; y < kCounterTop; y += 56.0f) {
        grout.Line({0.0f, y}, {1080.0f, y}, 3.0f);
    }
    for (float x = 0.0f; x < 1080.0f; x += 56.0f) {
        grout.Line({x, 960.0f}, {x, kCounterTop}, 3.0f);
    }
    pic.Fill(grout, Hex(0x3a3e38, 0.55f));
    // Upper cupboards along the top.
    pic.FillRect(0.0f, 0.0f, 1080.0f, 330.0f,
                 Paint::Vertical(0.0f, Hex(0x2a2218), 330.0f, Hex(0x4a3a28))
                     .Textured(0.15f, {8.0f, 120.0f}, 1305u));
    for (float x = 20.0f; x < 1080.0f; x += 270.0f) {
        Coverage& door = pic.Shape();
        door.RoundRect(x, 20.0f, x + 250.0f, 310.0f, 6.0f, 2.0f);
        pic.Fill(door, Hex(0x000000, 0.18f));
        Coverage& knob = pic.Shape();
        knob.Circle({x + 125.0f, 285.0f}, 7.0f, 2.0f);
        pic.Fill(knob, Hex(0xb09060));
    }
    Coverage& shadow = pic.Shape();
    shadow.Rect(0.0f, 330.0f, 1080.0f, 380.0f, 30.0f);
    pic.Fill(shadow, Hex(0x000000, 0.35f));
}

// The right-hand cupboard stands open: the dark inside and its door swung out toward the
// viewer on its right-hand hinges.
void DrawOpenCupboard(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillRect(830.0f, 20.0f, 1060.0f, 310.0f, Hex(0x0a0806));
    Coverage& shelf = pic.Shape();
    shelf.Rect(830.0f, 160.0f, 1060.0f, 170.0f, 1.5f);
    pic.Fill(shelf, Hex(0x2a2016));
    Coverage& jar = pic.Shape();
    jar.RoundRect(870.0f, 100.0f, 920.0f, 160.0f, 6.0f, 1.5f);
    jar.RoundRect(940.0f, 230.0f, 1000.0f, 310.0f, 6.0f, 1.5f);
    pic.Fill(jar, Hex(0x3a3226));
    Coverage& door = pic.Shape();
    const std::array<Vec2, 4> swung{
        Vec2{1060.0f, 20.0f}, {1060.0f, 310.0f}, {960.0f, 336.0f}, {960.0f, -6.0f}};
    door.Polygon(swung, 1.5f);
    pic.Fill(door, Paint::Linear({960.0f, 0.0f}, Hex(0x5a4a34), {1060.0f, 0.0f}, Hex(0x2a2018))
                       .Textured(0.15f, {8.0f, 120.0f}, 1307u));
    Coverage& knob = pic.Shape();
    knob.Circle({975.0f, 300.0f}, 7.0f, 2.0f);
    pic.Fill(knob, Hex(0xb09060));
    Coverage& region = art.Mask().Shape();
    region.Rect(820.0f, 0.0f, 1080.0f, 345.0f);
    art.PaintRegion("open cupboard", region);
}

void DrawWindow(StageArt& art) {
    Canvas& pic = art.Picture();
    // Dusk outside: a warm band low over dark rooftops.
    Coverage& glass = pic.Shape();
    glass.Rect(kWindowX0, kWindowY0, kWindowX1, kWindowY1);
    pic.Fill(glass, Paint::Vertical(kWindowY0, Hex(0x2a3458), kWindowY1, Hex(0xe08a4a)));
    pic.Glow({330.0f, kWindowY1 - 40.0f}, 260.0f, Hex(0xffb070), 0.5f);
    Coverage& roofs = pic.Shape();
    const std::array<Vec2, 9> line{
        Vec2{kWindowX0, 860.0f}, {190.0f, 840.0f},    {230.0f, 800.0f},
        {280.0f, 840.0f},        {380.0f, 850.0f},    {420.0f, 790.0f},
        {470.0f, 830.0f},        {kWindowX1, 850.0f}, {kWindowX1, kWindowY1}};
    std::array<Vec2, 10> poly{};
    for (std::size_t i = 0; i < line.size(); ++i) {
        poly[i] = line[i];
    }
    poly[9] = {kWindowX0, kWindowY1};
    roofs.Polygon(poly, 1.5f);
    pic.Fill(roofs, Hex(0x1a1418));
    // Frame and cross bars.
    Coverage& frame = pic.Shape();
    frame.Rect(kWindowX0 - 24.0f, kWindowY0 - 24.0f, kWindowX1 + 24.0f, kWindowY1 + 24.0f, 1.5f);
    frame.SetMode(Coverage::Mode::Cut);
    frame.Rect(kWindowX0, kWindowY0, kWindowX1, kWindowY1, 1.5f);
    frame.SetMode(Coverage::Mode::Add);
    frame.Rect(328.0f, kWindowY0, 342.0f, kWindowY1, 1.5f);
    frame.Rect(kWindowX0, 668.0f, kWindowX1, 682.0f, 1.5f);
    pic.Fill(frame, Paint::Vertical(kWindowY0, Hex(0xd8d0c0), kWindowY1, Hex(0xa8a090)));
    // Sill.
    Coverage& sill = pic.Shape();
    sill.RoundRect(kWindowX0 - 50.0f, kWindowY1 + 20.0f, kWindowX1 + 50.0f, kWindowY1 + 48.0f, 6.0f,
                   1.5f);
    pic.Fill(sill,
             Paint::Vertical(kWindowY1 + 20.0f, Hex(0xe0d8c8), kWindowY1 + 48.0f, Hex(0x8a8478)));
    // The sunset's light falls across the wall beside the window.
    pic.Glow({560.0f, 800.0f}, 520.0f, Hex(0xc06a30), 0.22f);

    Coverage& region = art.Mask().Shape();
    region.Rect(kWindowX0 - 24.0f, kWindowY0 - 24.0f, kWindowX1 + 24.0f, kWindowY1 + 24.0f);
    art.PaintRegion("window", region);
}

// The herb takes no event of its own: a tap there is simply wrong.
void DrawHerb(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 pot{470.0f, kWindowY1 + 20.0f};
    Coverage& leaves = pic.Shape();
    Random& random = art.Rng();
    for (int i = 0; i < 22; ++i) {
        const float a = -kPi * 0.5f + random.Range(-1.1f, 1.1f);
        const float len = random.Range(40.0f, 95.0f);
        const Vec2 tip = pot + Vec2{std::cos(a), std::sin(a)} * len - Vec2{0.0f, 40.0f};
        leaves.Curve(pot - Vec2{0.0f, 40.0f}, (pot + tip) * 0.5f + Vec2{8.0f, -6.0f}, tip, 9.0f,
                     2.0f, 1.5f);
    }
    pic.Fill(leaves, Paint::Vertical(pot.y - 140.0f, Hex(0x6a9a4a), pot.y, Hex(0x2a4a22)));
    Coverage& clay = pic.Shape();
    const std::array<Vec2, 4> sides{Vec2{pot.x - 42.0f, pot.y - 48.0f},
                                    {pot.x + 42.0f, pot.y - 48.0f},
                                    {pot.x + 32.0f, pot.y},
                                    {pot.x - 32.0f, pot.y}};
    clay.Polygon(sides, 1.5f);
    pic.Fill(clay, Paint::Linear({pot.x - 42.0f, 0.0f}, Hex(0xc0704a), {pot.x + 42.0f, 0.0f},
                                 Hex(0x6a3420)));
}

void DrawClock(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& drop = pic.Shape();
    drop.Circle(kClock + Vec2{10.0f, 14.0f}, kClockRadius + 10.0f, 14.0f);
    pic.Fill(drop, Hex(0x000000, 0.35f));
    Coverage& rim = pic.Shape();
    rim.Circle(kClock, kClockRadius + 10.0f, 1.5f);
    pic.Fill(rim, Paint::Linear(kClock - Vec2{80.0f, 80.0f}, Hex(0xb8b0a0),
                                kClock + Vec2{80.0f, 80.0f}, Hex(0x5a5448)));
    Coverage& face = pic.Shape();
    face.Circle(kClock, kClockRadius, 1.5f);
    // In the wall's shade, away from the lamp: a dull cream, not a bright disc.
    pic.Fill(face, Paint::Radial(kClock - Vec2{20.0f, 20.0f}, kClockRadius * 1.3f, Hex(0xc8c0b0),
                                 Hex(0x98907e)));
    // The hour marks, evenly spaced from the top; every one the same, so that they are counted
    // and not read.
    Coverage& marks = pic.Shape();
    for (int i = 0; i < kClockMarks; ++i) {
        const float a = -kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / kClockMarks;
        const Vec2 dir{std::cos(a), std::sin(a)};
        // Thin, but still countable on a phone-size picture.
        marks.Line(kClock + dir * (kClockRadius - 20.0f), kClock + dir * (kClockRadius - 6.0f),
                   6.0f, 1.2f);
    }
    pic.Fill(marks, Hex(0x1e1a16));
    // Hands at ten past seven, and the centre pin.
    Coverage& hands = pic.Shape();
    const float hour = -kPi * 0.5f + 2.0f * kPi * (7.2f / 12.0f);
    const float minute = -kPi * 0.5f + 2.0f * kPi * (10.0f / 60.0f);
    hands.Taper(kClock, kClock + Vec2{std::cos(hour), std::sin(hour)} * 36.0f, 7.0f, 3.5f, 1.2f);
    hands.Taper(kClock, kClock + Vec2{std::cos(minute), std::sin(minute)} * 52.0f, 5.0f, 2.5f,
                1.2f);
    hands.Circle(kClock, 6.0f, 1.2f);
    pic.Fill(hands, Hex(0x14100c));
    Coverage& sheen = pic.Shape();
    sheen.Ellipse(kClock - Vec2{22.0f, 30.0f}, 38.0f, 20.0f, 16.0f, -0.6f);
    pic.Fill(sheen, Hex(0xffffff, 0.18f));
}

void DrawLamp(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 shade{560.0f, 470.0f};
    Coverage& cord = pic.Shape();
    cord.Line({shade.x, 330.0f}, {shade.x, shade.y - 60.0f}, 4.0f);
    pic.Fill(cord, Hex(0x141210));
    pic.Glow(shade + Vec2{0.0f, 40.0f}, 700.0f, Hex(0xffd8a0), 0.35f);
    Coverage& cone = pic.Shape();
    const std::array<Vec2, 4> c{Vec2{shade.x - 30.0f, shade.y - 62.0f},
                                {shade.x + 30.0f, shade.y - 62.0f},
                                {shade.x + 96.0f, shade.y + 20.0f},
                                {shade.x - 96.0f, shade.y + 20.0f}};
    cone.Polygon(c, 1.5f);
    cone.Ellipse({shade.x, shade.y + 20.0f}, 96.0f, 14.0f, 1.5f);
    pic.Fill(cone, Paint::Linear({shade.x - 96.0f, 0.0f}, Hex(0x2e5a4a), {shade.x + 96.0f, 0.0f},
                                 Hex(0x14281e)));
    Coverage& bulb = pic.Shape();
    bulb.Ellipse({shade.x, shade.y + 24.0f}, 40.0f, 14.0f, 4.0f);
    pic.Fill(bulb, Hex(0xfff4d0));
    pic.Glow({shade.x, shade.y + 30.0f}, 120.0f, Hex(0xffe0a0), 0.7f);
    Coverage& region = art.Mask().Shape();
    region.Rect(shade.x - 110.0f, 330.0f, shade.x + 110.0f, shade.y + 50.0f);
    art.PaintRegion("lamp", region);
}

void DrawCounter(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillRect(0.0f, kCounterTop, 1080.0f, kCounterTop + 40.0f,
                 Paint::Vertical(kCounterTop, Hex(0xd8d0c4), kCounterTop + 40.0f, Hex(0x8a847a))
                     .Textured(0.1f, {40.0f, 8.0f}, 1311u));
    pic.FillRect(0.0f, kCounterTop + 40.0f, 1080.0f, 1920.0f,
                 Paint::Vertical(kCounterTop + 40.0f, Hex(0x3a4a40), 1920.0f, Hex(0x141a16))
                     .Textured(0.12f, {10.0f, 160.0f}, 1313u));
    for (float x = 20.0f; x < 1080.0f; x += 350.0f) {
        Coverage& door = pic.Shape();
        door.RoundRect(x, kCounterTop + 70.0f, x + 320.0f, 1880.0f, 8.0f, 2.0f);
        pic.Fill(door, Hex(0x000000, 0.2f));
        Coverage& handle = pic.Shape();
        handle.RoundRect(x + 120.0f, kCounterTop + 100.0f, x + 200.0f, kCounterTop + 114.0f, 6.0f,
                         1.5f);
        pic.Fill(handle, Hex(0xb8b0a0));
    }
    // The sink under the window.
    Coverage& sink = pic.Shape();
    sink.RoundRect(190.0f, kCounterTop + 4.0f, 480.0f, kCounterTop + 30.0f, 10.0f, 2.0f);
    pic.Fill(sink, Hex(0x5a5e5a));
    Coverage& tap = pic.Shape();
    tap.Curve({335.0f, kCounterTop}, {335.0f, kCounterTop - 110.0f}, {395.0f, kCounterTop - 80.0f},
              12.0f, 9.0f, 1.5f);
    pic.Fill(tap, Paint::Linear({320.0f, 0.0f}, Hex(0xd0d4d0), {400.0f, 0.0f}, Hex(0x6a6e6a)));
}

void DrawKettle(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 base{820.0f, kCounterTop};
    // The hob's ring under it.
    Coverage& hob = pic.Shape();
    hob.Ellipse(base + Vec2{0.0f, 6.0f}, 130.0f, 16.0f, 2.0f);
    pic.Fill(hob, Hex(0x1a1a1a));
    Coverage& body = pic.Shape();
    body.Ellipse(base - Vec2{0.0f, 70.0f}, 95.0f, 78.0f, 1.5f);
    body.Rect(base.x - 92.0f, base.y - 70.0f, base.x + 92.0f, base.y - 6.0f, 1.5f);
    pic.Fill(body, Paint::Linear(base - Vec2{95.0f, 0.0f}, Hex(0xd84a30), base + Vec2{95.0f, 0.0f},
                                 Hex(0x6a1a10)));
    Coverage& spout = pic.Shape();
    spout.Taper(base + Vec2{-80.0f, -60.0f}, base + Vec2{-150.0f, -120.0f}, 26.0f, 12.0f, 1.5f);
    pic.Fill(spout, Hex(0xa8301e));
    Coverage& handle = pic.Shape();
    handle.Curve(base + Vec2{-60.0f, -140.0f}, base + Vec2{0.0f, -220.0f},
                 base + Vec2{60.0f, -140.0f}, 10.0f, 10.0f, 1.5f);
    pic.Fill(handle, Hex(0x1a1614));
    Coverage& shine = pic.Shape();
    shine.Ellipse(base + Vec2{-30.0f, -100.0f}, 26.0f, 14.0f, 10.0f, -0.5f);
    pic.Fill(shine, Hex(0xffffff, 0.3f));
    // Steam curling up from the spout.
    Coverage& steam = pic.Shape();
    steam.Curve(base + Vec2{-155.0f, -130.0f}, base + Vec2{-200.0f, -210.0f},
                base + Vec2{-150.0f, -290.0f}, 18.0f, 30.0f, 12.0f);
    steam.Blur(8);
    pic.Fill(steam, Hex(0xffffff, 0.22f));
    Coverage& region = art.Mask().Shape();
    region.Rect(base.x - 170.0f, base.y - 230.0f, base.x + 110.0f, base.y + 20.0f);
    art.PaintRegion("kettle", region);
}

}  // namespace

void Kitchen(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawWalls(pic);
    DrawOpenCupboard(art);
    DrawWindow(art);
    DrawClock(art);
    DrawCounter(art);
    DrawHerb(art);
    DrawKettle(art);
    DrawLamp(art);
    kit::Finish(pic, art.Seed(), Hex(0x4a4038), 0.0f, 0.08f, 0.7f);

    // The clock's whole face and rim: the marks are what is wrong, and a finger on any of them
    // lands on the clock.
    Coverage& answer = art.Mask().Shape();
    answer.Circle(kClock, kClockRadius + 18.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
