// Five hotel room doors side by side across a dim corridor, under wall lamps, each with its spy
// hole and its keyhole: a breakfast tray left outside one, a sign hanging from another's knob,
// and under a third the light of a lit room, broken by the shadows of a guest's feet. Every
// keyhole shows its room, black where it is dark and yellow where the lamp is on; in one of them
// there is an eye, pressed to the other side and looking out.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr std::array<float, 5> kDoorX{25.0f, 235.0f, 445.0f, 655.0f, 865.0f};  // left edges
constexpr float kDoorW = 170.0f;
constexpr float kDoorTop = 330.0f;
constexpr float kFloorY = 1330.0f;
constexpr float kKnobY = 840.0f;
constexpr std::size_t kWatched = 1;  // the second door from the left
constexpr std::size_t kSign = 4;
constexpr std::size_t kTray = 0;
constexpr std::size_t kLit = 3;  // the room whose lamp is on

Vec2 Knob(std::size_t i) {
    return {kDoorX[i] + kDoorW - 38.0f, kKnobY};
}

Vec2 Keyhole(std::size_t i) {
    return Knob(i) + Vec2{0.0f, 70.0f};
}

void DrawCorridor(Canvas& pic) {
    pic.FillRect(0.0f, 0.0f, 1080.0f, kFloorY,
                 Paint::Vertical(0.0f, Hex(0x2a2418), kFloorY, Hex(0x4a3e2a))
                     .Textured(0.12f, {50.0f, 50.0f}, 3201u));
    // Striped wallpaper above a dark wainscot.
    Coverage& stripes = pic.Shape();
    for (float x = 0.0f; x < 1080.0f; x += 44.0f) {
        stripes.Rect(x, 0.0f, x + 14.0f, 1000.0f, 1.5f);
    }
    pic.Fill(stripes, Hex(0x000000, 0.12f));
    pic.FillRect(0.0f, 1000.0f, 1080.0f, kFloorY,
                 Paint::Vertical(1000.0f, Hex(0x3a2414), kFloorY, Hex(0x1a0e08))
                     .Textured(0.2f, {8.0f, 90.0f}, 3203u));
    pic.FillRect(0.0f, 992.0f, 1080.0f, 1006.0f, Hex(0x5a3a20));
    // The carpet runs along the corridor, its border pattern toward the wall.
    pic.FillRect(0.0f, kFloorY, 1080.0f, 1920.0f,
                 Paint::Vertical(kFloorY, Hex(0x3a0c10), 1920.0f, Hex(0x6a1a1c))
                     .Textured(0.25f, {12.0f, 12.0f}, 3205u));
    Coverage& border = pic.Shape();
    border.Rect(0.0f, kFloorY + 40.0f, 1080.0f, kFloorY + 52.0f);
    for (float x = 20.0f; x < 1080.0f; x += 60.0f) {
        kit::Quad(border, {x, kFloorY + 70.0f}, {x + 20.0f, kFloorY + 82.0f}, {x, kFloorY + 94.0f},
                  {x - 20.0f, kFloorY + 82.0f});
    }
    pic.Fill(border, Hex(0xa08040, 0.5f));
    pic.FillRect(0.0f, kFloorY - 10.0f, 1080.0f, kFloorY + 6.0f, Hex(0x140a06));
}

void DrawDoor(Canvas& pic, std::size_t i) {
    const float x0 = kDoorX[i];
    const float x1 = x0 + kDoorW;
    Coverage& casing = pic.Shape();
    casing.Rect(x0 - 22.0f, kDoorTop - 22.0f, x1 + 22.0f, kFloorY);
    pic.Fill(casing, Paint::Vertical(kDoorTop, Hex(0x5a3a20), kFloorY, Hex(0x2a180c)));
    pic.FillRect(x0, kDoorTop, x1, kFloorY,
                 Paint::Linear({x0, 0.0f}, Hex(0x4a2a16), {x1, 0.0f}, Hex(0x2a160a))
                     .Textured(0.2f, {6.0f, 160.0f}, 3207u));
    // Raised panels.
    for (const auto& [py0, py1] : {std::array<float, 2>{kDoorTop + 50.0f, kDoorTop + 420.0f},
                                   std::array<float, 2>{kDoorTop + 560.0f, kFloorY - 60.0f}}) {
        Coverage& panel = pic.Shape();
        panel.Rect(x0 + 40.0f, py0, x1 - 40.0f, py1, 1.5f);
        panel.SetMode(Coverage::Mode::Cut);
        panel.Rect(x0 + 50.0f, py0 + 10.0f, x1 - 50.0f, py1 - 10.0f, 1.5f);
        pic.Fill(panel, Hex(0x000000, 0.35f));
        Coverage& lit = pic.Shape();
        lit.Rect(x0 + 40.0f, py0, x1 - 40.0f, py0 + 4.0f, 1.0f);
        pic.Fill(lit, Hex(0xc08050, 0.25f));
    }
    // The spy hole at eye height: a brass ring round a dark lens that holds a spark of the
    // corridor's lamps (the lit room's lens glows with its lamp, drawn with the room).
    const Vec2 spy{x0 + kDoorW * 0.5f, kDoorTop + 330.0f};
    Coverage& ring = pic.Shape();
    ring.Circle(spy, 10.0f, 1.2f);
    pic.Fill(ring, Paint::Radial(spy + Vec2{-3.0f, -3.0f}, 13.0f, Hex(0xd0a850), Hex(0x5a3a10)));
    Coverage& lens = pic.Shape();
    lens.Circle(spy, 5.5f, 1.0f);
    pic.Fill(lens, Hex(0x0a0806));
    Coverage& spark = pic.Shape();
    spark.Circle(spy + Vec2{-1.5f, -1.5f}, 1.4f, 0.6f);
    pic.Fill(spark, Hex(0xf0e0c0, 0.7f));
    // The brass number plate, its numerals worn to scratches.
    Coverage& plate = pic.Shape();
    plate.RoundRect(x0 + kDoorW * 0.5f - 40.0f, kDoorTop + 200.0f, x0 + kDoorW * 0.5f + 40.0f,
                    kDoorTop + 250.0f, 8.0f);
    pic.Fill(plate,
             Paint::Linear({x0 + 90.0f, 0.0f}, Hex(0xd0a850), {x0 + 170.0f, 0.0f}, Hex(0x6a4a18)));
    Coverage& digits = pic.Shape();
    for (int k = 0; k < 3; ++k) {
        const float dx = x0 + kDoorW * 0.5f - 22.0f + static_cast<float>(k) * 22.0f;
        digits.Line({dx, kDoorTop + 212.0f}, {dx + 2.0f, kDoorTop + 238.0f}, 4.0f, 1.0f);
    }
    pic.Fill(digits, Hex(0x2a1a08, 0.8f));
    // Knob, lock plate and keyhole.
    const Vec2 knob = Knob(i);
    Coverage& escutcheon = pic.Shape();
    escutcheon.RoundRect(knob.x - 22.0f, knob.y - 40.0f, knob.x + 22.0f, knob.y + 110.0f, 10.0f);
    pic.Fill(escutcheon, Paint::Linear(knob + Vec2{-22.0f, 0.0f}, Hex(0xc09848),
                                       knob + Vec2{22.0f, 0.0f}, Hex(0x5a3a10)));
    Coverage& ball = pic.Shape();
    ball.Circle(knob, 24.0f, 1.5f);
    pic.Fill(ball, Paint::Radial(knob + Vec2{-8.0f, -8.0f}, 30.0f, Hex(0xf0d890), Hex(0x6a4a18)));
    const Vec2 hole = Keyhole(i);
    Coverage& keyhole = pic.Shape();
    keyhole.Circle(hole, 13.0f, 1.0f);
    const std::array<Vec2, 3> slot{hole + Vec2{-8.0f, 2.0f}, hole + Vec2{8.0f, 2.0f},
                                   hole + Vec2{0.0f, 34.0f}};
    keyhole.Polygon(slot, 1.0f);
    if (i == kLit) {
        // The lamp of the room behind shows through.
        pic.Fill(keyhole, Paint::Radial(hole, 20.0f, Hex(0xf0c060), Hex(0xa06a20)));
    } else {
        pic.Fill(keyhole, Hex(0x030202));
    }
    if (i == kWatched) {
        // Through the keyhole, from the other side: an eye filling the round of the hole, its
        // white pale in what little light reaches it from the corridor, the dark iris and pupil
        // looking out, and the lid's shadow across the top.
        Coverage& white = pic.Shape();
        white.Ellipse(hole + Vec2{0.0f, 1.0f}, 12.0f, 9.0f, 1.0f);
        pic.Fill(white,
                 Paint::Radial(hole + Vec2{-3.0f, -1.0f}, 13.0f, Hex(0xa89e8e), Hex(0x4e4840)));
        Coverage& lid = pic.Shape();
        lid.Rect(hole.x - 13.0f, hole.y - 13.0f, hole.x + 13.0f, hole.y - 6.0f, 2.0f);
        Coverage round(pic.Width(), pic.Height());
        round.Circle(hole, 12.5f, 1.0f);
        lid.Intersect(round);
        pic.Fill(lid, Hex(0x030202, 0.9f));
        Coverage& iris = pic.Shape();
        iris.Circle(hole + Vec2{1.0f, 1.0f}, 6.0f, 0.8f);
        pic.Fill(iris, Hex(0x3a2a1a));
        Coverage& pupil = pic.Shape();
        pupil.Circle(hole + Vec2{1.0f, 1.0f}, 3.0f, 0.6f);
        pic.Fill(pupil, Hex(0x000000));
        Coverage& glint = pic.Shape();
        glint.Circle(hole + Vec2{-1.0f, -1.5f}, 1.5f, 0.5f);
        pic.Fill(glint, Hex(0xf0e8d8, 0.9f));
    }
    // Lamplight spilling under the door, and the sill.
    pic.FillRect(x0 + 6.0f, kFloorY - 6.0f, x1 - 6.0f, kFloorY, Hex(0x000000, 0.8f));
}

void DrawLamps(Canvas& pic) {
    for (const float x : {220.0f, 430.0f, 640.0f, 850.0f}) {
        const Vec2 c{x, 520.0f};
        pic.Glow(c, 280.0f, Hex(0x6a4a20), 0.3f);
        Coverage& lamp = pic.Shape();
        lamp.RoundRect(c.x - 7.0f, c.y, c.x + 7.0f, c.y + 54.0f, 4.0f);
        kit::Quad(lamp, c + Vec2{-22.0f, -46.0f}, c + Vec2{22.0f, -46.0f}, c + Vec2{15.0f, 4.0f},
                  c + Vec2{-15.0f, 4.0f}, 1.5f);
        pic.Fill(lamp, Paint::Vertical(c.y - 46.0f, Hex(0xf0d8a0), c.y + 54.0f, Hex(0x6a4a20)));
    }
}

// The lit room's light under its door, cut by the shadows of two feet standing just inside,
// and falling out across the carpet; its keyhole and spy hole glow with the same light.
void DrawLitRoom(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x0 = kDoorX[kLit];
    const float x1 = x0 + kDoorW;
    Coverage& gap = pic.Shape();
    gap.Rect(x0 + 6.0f, kFloorY - 7.0f, x1 - 6.0f, kFloorY, 1.0f);
    pic.Fill(gap, Hex(0xf0c870));
    Coverage& spill = pic.Shape();
    kit::Quad(spill, {x0 + 6.0f, kFloorY}, {x1 - 6.0f, kFloorY}, {x1 + 40.0f, kFloorY + 90.0f},
              {x0 - 40.0f, kFloorY + 90.0f}, 24.0f);
    pic.Fill(spill, Hex(0xc08040, 0.35f), Blend::Add);
    Coverage& feet = pic.Shape();
    const float mid = (x0 + x1) * 0.5f - 10.0f;
    for (const float dx : {-26.0f, 14.0f}) {
        feet.Rect(mid + dx, kFloorY - 8.0f, mid + dx + 22.0f, kFloorY + 1.0f, 1.5f);
        kit::Quad(feet, {mid + dx, kFloorY}, {mid + dx + 22.0f, kFloorY},
                  {mid + dx * 1.6f + 36.0f, kFloorY + 90.0f},
                  {mid + dx * 1.6f - 4.0f, kFloorY + 90.0f}, 10.0f);
    }
    pic.Fill(feet, Hex(0x0a0604, 0.85f));
    Coverage& region = art.Mask().Shape();
    region.Rect(x0 - 30.0f, kFloorY - 40.0f, x1 + 30.0f, kFloorY + 100.0f);
    const Vec2 hole = Keyhole(kLit);
    Coverage& keyhole = pic.Shape();
    keyhole.Circle(hole, 12.0f, 1.0f);
    const std::array<Vec2, 3> slot{hole + Vec2{-7.0f, 2.0f}, hole + Vec2{7.0f, 2.0f},
                                   hole + Vec2{0.0f, 32.0f}};
    keyhole.Polygon(slot, 1.0f);
    pic.Fill(keyhole, Paint::Radial(hole, 24.0f, Hex(0xfff0b0), Hex(0xd09040)));
    pic.Glow(hole + Vec2{0.0f, 8.0f}, 40.0f, Hex(0x8a6020), 0.5f);
    region.RoundRect(hole.x - 40.0f, hole.y - 40.0f, hole.x + 40.0f, hole.y + 60.0f, 12.0f);
    // Its spy hole's lens glows with the same lamp, inside the brass ring as on every door.
    const Vec2 spy{x0 + kDoorW * 0.5f, kDoorTop + 330.0f};
    Coverage& lens = pic.Shape();
    lens.Circle(spy, 5.5f, 1.0f);
    pic.Fill(lens, Paint::Radial(spy, 7.0f, Hex(0xfff0b0), Hex(0xd09040)));
    pic.Glow(spy, 22.0f, Hex(0x8a6020), 0.45f);
    region.Circle(spy, 40.0f);
    art.PaintRegion("light under a door", region);
}

void DrawSign(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 knob = Knob(kSign);
    Coverage& card = pic.Shape();
    card.Line(knob + Vec2{-10.0f, 10.0f}, knob + Vec2{-30.0f, 70.0f}, 3.0f);
    card.Line(knob + Vec2{10.0f, 10.0f}, knob + Vec2{30.0f, 70.0f}, 3.0f);
    card.RoundRect(knob.x - 50.0f, knob.y + 66.0f, knob.x + 50.0f, knob.y + 220.0f, 8.0f);
    pic.Fill(card, Paint::Vertical(knob.y + 66.0f, Hex(0xe8e0cc), knob.y + 220.0f, Hex(0x9a9080)));
    Coverage& text = pic.Shape();
    for (int k = 0; k < 4; ++k) {
        const float y = knob.y + 100.0f + static_cast<float>(k) * 26.0f;
        text.Line({knob.x - 34.0f, y}, {knob.x + (k % 2 == 0 ? 34.0f : 20.0f), y}, 6.0f, 1.0f);
    }
    pic.Fill(text, Hex(0x8a1a1a, 0.8f));
    Coverage& region = art.Mask().Shape();
    region.Rect(knob.x - 60.0f, knob.y + 50.0f, knob.x + 60.0f, knob.y + 230.0f);
    art.PaintRegion("door sign", region);
}

void DrawTray(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 c{kDoorX[kTray] + kDoorW * 0.5f + 60.0f, kFloorY + 170.0f};
    Coverage& shadow = pic.Shape();
    shadow.Ellipse(c + Vec2{10.0f, 40.0f}, 190.0f, 30.0f, 24.0f);
    pic.Fill(shadow, Hex(0x000000, 0.5f));
    Coverage& tray = pic.Shape();
    tray.Ellipse(c, 180.0f, 50.0f, 2.0f);
    pic.Fill(tray, Paint::Linear(c + Vec2{-180.0f, 0.0f}, Hex(0xc0c0b8), c + Vec2{180.0f, 0.0f},
                                 Hex(0x4a4a44)));
    Coverage& cloche = pic.Shape();
    cloche.Ellipse(c + Vec2{-30.0f, -40.0f}, 90.0f, 70.0f, 2.0f);
    cloche.SetMode(Coverage::Mode::Cut);
    cloche.Rect(c.x - 140.0f, c.y - 30.0f, c.x + 80.0f, c.y + 40.0f);
    pic.Fill(cloche, Paint::Radial(c + Vec2{-60.0f, -90.0f}, 140.0f, Hex(0xf0f0e8), Hex(0x5a5a54)));
    Coverage& cup = pic.Shape();
    cup.RoundRect(c.x + 80.0f, c.y - 50.0f, c.x + 130.0f, c.y - 10.0f, 10.0f);
    pic.Fill(cup, Hex(0xe0dcd0));
    Coverage& region = art.Mask().Shape();
    region.Rect(c.x - 200.0f, c.y - 130.0f, c.x + 200.0f, c.y + 70.0f);
    art.PaintRegion("breakfast tray", region);
}

}  // namespace

void HotelDoors(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawCorridor(pic);
    for (std::size_t i = 0; i < kDoorX.size(); ++i) {
        DrawDoor(pic, i);
    }
    // Half the corridor's bulbs are out: the doors stand in a brown dusk.
    pic.FillAll(Hex(0x000000, 0.22f));
    DrawLamps(pic);
    DrawLitRoom(art);
    DrawSign(art);
    DrawTray(art);
    kit::Finish(pic, art.Seed(), Hex(0x3a3028), 0.02f, 0.06f, 0.85f);

    // The lock of the door with the eye behind its keyhole: knob, plate and keyhole.
    const Vec2 knob = Knob(kWatched);
    Coverage& answer = art.Mask().Shape();
    answer.RoundRect(knob.x - 62.0f, knob.y - 60.0f, knob.x + 62.0f, knob.y + 130.0f, 20.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
