// A guest room late at night: a made bed, a bedside lamp, a chest of drawers, and two windows
// side by side in the back wall. The left one shows the night, the moon and the stars; through
// a thin gap beside the mullion, between the drawn curtains of the right one, it is broad
// daylight. A bedside clock glows red on the night table and a phone lies lit on the quilt.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"
#include "tools/content/StrokeFont.h"

namespace content::scenes {
namespace {

constexpr float kWindowTop = 420.0f;
constexpr float kWindowBottom = 820.0f;
constexpr float kLeftX0 = 130.0f;
constexpr float kLeftX1 = 430.0f;
constexpr float kRightX0 = 620.0f;
constexpr float kRightX1 = 920.0f;
constexpr float kFloorLine = 1250.0f;

void Frame(Canvas& pic, float x0, float x1) {
    Coverage& frame = pic.Shape();
    frame.Rect(x0 - 20.0f, kWindowTop - 20.0f, x1 + 20.0f, kWindowBottom + 20.0f, 1.5f);
    frame.SetMode(Coverage::Mode::Cut);
    frame.Rect(x0, kWindowTop, x1, kWindowBottom, 1.5f);
    frame.SetMode(Coverage::Mode::Add);
    frame.Rect((x0 + x1) * 0.5f - 7.0f, kWindowTop, (x0 + x1) * 0.5f + 7.0f, kWindowBottom, 1.5f);
    frame.Rect(x0, 600.0f, x1, 612.0f, 1.5f);
    pic.Fill(frame, Paint::Vertical(kWindowTop, Hex(0xd0c8b8), kWindowBottom, Hex(0x8a8478)));
    Coverage& sill = pic.Shape();
    sill.RoundRect(x0 - 40.0f, kWindowBottom + 16.0f, x1 + 40.0f, kWindowBottom + 40.0f, 5.0f,
                   1.5f);
    pic.Fill(sill, Hex(0xb8b0a0));
}

// Curtains either side of a window; `openLeft` and `openRight` are how much of each half of the
// glass the left and the right curtain leave.
void Curtains(Canvas& pic, float x0, float x1, float openLeft, float openRight,
              std::uint32_t seed) {
    const float half = (x1 - x0) * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        const float outer = side < 0.0f ? x0 - 60.0f : x1 + 60.0f;
        const float inner =
            side < 0.0f ? x0 + half * (1.0f - openLeft) : x1 - half * (1.0f - openRight);
        Coverage& cloth = pic.Shape();
        const std::array<Vec2, 5> poly{Vec2{outer, kWindowTop - 50.0f},
                                       {inner, kWindowTop - 50.0f},
                                       {inner - side * 10.0f, kWindowBottom + 60.0f},
                                       {outer + side * 10.0f, kWindowBottom + 80.0f},
                                       {outer, kWindowBottom + 60.0f}};
        cloth.Polygon(poly, 2.0f);
        pic.Fill(cloth, Paint::Vertical(kWindowTop, Hex(0x4a2a3a), kWindowBottom, Hex(0x2a1420))
                            .Textured(0.5f, {12.0f, 700.0f}, seed + (side < 0.0f ? 0u : 1u)));
    }
    pic.FillRect(x0 - 80.0f, kWindowTop - 62.0f, x1 + 80.0f, kWindowTop - 48.0f, Hex(0x2a1e12));
}

void DrawNight(StageArt& art) {
    Canvas& pic = art.Picture();
    const int w = static_cast<int>(kLeftX1 - kLeftX0);
    const int h = static_cast<int>(kWindowBottom - kWindowTop);
    Canvas out(w, h, Hex(0x0a1020));
    out.FillAll(Paint::Vertical(0.0f, Hex(0x060a18), static_cast<float>(h), Hex(0x1a2438)));
    kit::Stars(out, art.Rng(), 40, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h) * 0.7f);
    kit::Moon(out, {80.0f, 90.0f}, 34.0f, 19u);
    Coverage& hills = out.Shape();
    hills.Ellipse({100.0f, static_cast<float>(h) + 40.0f}, 220.0f, 110.0f, 3.0f);
    hills.Ellipse({280.0f, static_cast<float>(h) + 50.0f}, 160.0f, 90.0f, 3.0f);
    out.Fill(hills, Hex(0x05070c));
    pic.Blit(out, static_cast<int>(kLeftX0), static_cast<int>(kWindowTop));
    Frame(pic, kLeftX0, kLeftX1);
    Curtains(pic, kLeftX0, kLeftX1, 0.55f, 0.55f, 1901u);
    Coverage& region = art.Mask().Shape();
    region.Rect(kLeftX0 - 60.0f, kWindowTop - 60.0f, kLeftX1 + 60.0f, kWindowBottom + 80.0f);
    art.PaintRegion("night window", region);
}

void DrawDay(Canvas& pic) {
    const int w = static_cast<int>(kRightX1 - kRightX0);
    const int h = static_cast<int>(kWindowBottom - kWindowTop);
    const auto fw = static_cast<float>(w);
    const auto fh = static_cast<float>(h);
    Canvas out(w, h, Hex(0x6a9ad0));
    out.FillAll(Paint::Vertical(0.0f, Hex(0x6a90c0), fh, Hex(0xa8c0d4)));
    for (const Vec2 c : {Vec2{fw * 0.45f, fh * 0.3f}, Vec2{fw * 0.6f, fh * 0.6f}}) {
        Coverage& cloud = out.Shape();
        cloud.Ellipse(c, 60.0f, 22.0f, 10.0f);
        cloud.Ellipse(c + Vec2{30.0f, -14.0f}, 40.0f, 22.0f, 10.0f);
        out.Fill(cloud, Hex(0xffffff, 0.85f));
    }
    Coverage& hills = out.Shape();
    hills.Ellipse({fw * 0.35f, fh + 40.0f}, 220.0f, 110.0f, 3.0f);
    hills.Ellipse({fw * 0.9f, fh + 50.0f}, 160.0f, 90.0f, 3.0f);
    out.Fill(hills, Hex(0x5a8a3a));
    pic.Blit(out, static_cast<int>(kRightX0), static_cast<int>(kWindowTop));
    Frame(pic, kRightX0, kRightX1);
    // Drawn shut but for a sliver: the left curtain meets the mullion and the right one stops a
    // little short of it, so the day shows only in a gap narrower than the mullion, narrowing
    // further toward the sill where the cloth hangs in.
    Curtains(pic, kRightX0, kRightX1, 0.0f, 0.1f, 1903u);
}

void DrawBed(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& head = pic.Shape();
    head.RoundRect(180.0f, 900.0f, 760.0f, 1180.0f, 40.0f, 2.0f);
    pic.Fill(head, Paint::Vertical(900.0f, Hex(0x5a3a24), 1180.0f, Hex(0x2a1a0e))
                       .Textured(0.15f, {6.0f, 120.0f}, 1911u));
    Coverage& cover = pic.Shape();
    const std::array<Vec2, 4> quilt{
        Vec2{170.0f, 1120.0f}, {770.0f, 1120.0f}, {900.0f, 1620.0f}, {40.0f, 1620.0f}};
    cover.Polygon(quilt, 3.0f);
    pic.Fill(cover, Paint::Vertical(1120.0f, Hex(0x8a8aa8), 1620.0f, Hex(0x3a3a58))
                        .Textured(0.12f, {40.0f, 20.0f}, 1913u));
    for (const float x : {330.0f, 610.0f}) {
        Coverage& pillow = pic.Shape();
        pillow.Ellipse({x, 1110.0f}, 130.0f, 44.0f, 4.0f);
        pic.Fill(pillow, Paint::Vertical(1070.0f, Hex(0xe8e4dc), 1150.0f, Hex(0xa8a49c)));
    }
    Coverage& region = art.Mask().Shape();
    region.Rect(40.0f, 900.0f, 900.0f, 1620.0f);
    art.PaintRegion("bed", region);
}

// It takes no event of its own: a tap there is simply wrong.
void DrawLamp(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 base{920.0f, 1130.0f};
    pic.FillRect(840.0f, base.y, 1060.0f, base.y + 30.0f, Hex(0x4a3220));
    pic.FillRect(860.0f, base.y + 30.0f, 1040.0f, 1360.0f,
                 Paint::Vertical(base.y, Hex(0x3a2818), 1360.0f, Hex(0x1a1008)));
    pic.Glow(base - Vec2{0.0f, 140.0f}, 640.0f, Hex(0xd09050), 0.5f);
    Coverage& stem = pic.Shape();
    stem.Ellipse(base - Vec2{0.0f, 8.0f}, 44.0f, 12.0f, 1.5f);
    stem.Taper(base - Vec2{0.0f, 10.0f}, base - Vec2{0.0f, 110.0f}, 16.0f, 10.0f, 1.5f);
    pic.Fill(stem, Hex(0x8a7048));
    Coverage& shade = pic.Shape();
    const std::array<Vec2, 4> cone{Vec2{base.x - 50.0f, base.y - 220.0f},
                                   {base.x + 50.0f, base.y - 220.0f},
                                   {base.x + 86.0f, base.y - 110.0f},
                                   {base.x - 86.0f, base.y - 110.0f}};
    shade.Polygon(cone, 1.5f);
    pic.Fill(shade,
             Paint::Vertical(base.y - 220.0f, Hex(0xfff0c8), base.y - 110.0f, Hex(0xf0b060)));
    pic.Glow(base - Vec2{0.0f, 160.0f}, 160.0f, Hex(0xffd890), 0.6f);
}

// A phone left on the quilt, its screen lit with a message: the coldest, brightest light in the
// room, and an ordinary one.
void DrawPhone(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 c{520.0f, 1330.0f};
    const float tilt = -0.35f;
    pic.Glow(c, 260.0f, Hex(0x8ab0ff), 0.45f);
    Coverage& body = pic.Shape();
    body.Ellipse(c, 44.0f, 82.0f, 6.0f, tilt);
    body.Blur(6);
    pic.Fill(body, Hex(0x000000, 0.4f));
    const Vec2 across{std::cos(tilt), std::sin(tilt)};
    const Vec2 down{-std::sin(tilt), std::cos(tilt)};
    auto corner = [&](float u, float v) { return c + across * u + down * v; };
    Coverage& shell = pic.Shape();
    kit::Quad(shell, corner(-40.0f, -78.0f), corner(40.0f, -78.0f), corner(40.0f, 78.0f),
              corner(-40.0f, 78.0f), 1.5f);
    pic.Fill(shell, Hex(0x141418));
    Coverage& screen = pic.Shape();
    kit::Quad(screen, corner(-34.0f, -68.0f), corner(34.0f, -68.0f), corner(34.0f, 68.0f),
              corner(-34.0f, 68.0f), 1.2f);
    pic.Fill(screen, Paint::Linear(corner(0.0f, -68.0f), Hex(0xe0ecff), corner(0.0f, 68.0f),
                                   Hex(0x9ab8f0)));
    Coverage& message = pic.Shape();
    kit::Quad(message, corner(-28.0f, -40.0f), corner(28.0f, -40.0f), corner(28.0f, -14.0f),
              corner(-28.0f, -14.0f), 1.2f);
    pic.Fill(message, Hex(0xffffff, 0.9f));
    Coverage& words = pic.Shape();
    words.Line(corner(-22.0f, -32.0f), corner(14.0f, -32.0f), 3.0f, 1.0f);
    words.Line(corner(-22.0f, -22.0f), corner(22.0f, -22.0f), 3.0f, 1.0f);
    pic.Fill(words, Hex(0x4a5a7a, 0.8f));
    pic.Glow(c, 90.0f, Hex(0xc0d8ff), 0.35f);
    Coverage& region = art.Mask().Shape();
    region.Rect(c.x - 90.0f, c.y - 100.0f, c.x + 90.0f, c.y + 100.0f);
    art.PaintRegion("phone on the bed", region);
}

// An alarm clock at the lamp's foot, its red digits the brightest colour in the dark room.
void DrawAlarmClock(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x0 = 972.0f;
    const float y0 = 1076.0f;
    Coverage& box = pic.Shape();
    box.RoundRect(x0, y0, x0 + 82.0f, y0 + 54.0f, 8.0f, 1.5f);
    pic.Fill(box, Paint::Vertical(y0, Hex(0x2a2a2e), y0 + 54.0f, Hex(0x0e0e10)));
    Coverage& digits = pic.Shape();
    StrokeFont::Draw(digits, "3:12", {x0 + 9.0f, y0 + 18.0f}, 3.0f, 3.5f);
    pic.Fill(digits, Hex(0xff3a2a));
    pic.Glow({x0 + 41.0f, y0 + 27.0f}, 60.0f, Hex(0xff4030), 0.35f);
    Coverage& region = art.Mask().Shape();
    region.Rect(x0 - 8.0f, y0 - 20.0f, x0 + 100.0f, y0 + 80.0f);
    art.PaintRegion("alarm clock", region);
}

}  // namespace

void GuestRoom(StageArt& art) {
    Canvas& pic = art.Picture();
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, kFloorLine, Hex(0x4a4650), 1921u);
    kit::Floorboards(pic, kFloorLine, 1920.0f, Hex(0x2a1e16), 1923u);
    DrawNight(art);
    DrawDay(pic);
    DrawBed(art);
    DrawPhone(art);
    DrawLamp(art);
    DrawAlarmClock(art);
    kit::Finish(pic, art.Seed(), Hex(0x3a3848), 0.0f, 0.1f, 0.85f);

    // The gap of daylight between the right window's curtains, from the rail down to where the
    // cloth closes it, and a fingertip's width of curtain either side of it; the rest of the
    // drawn curtains is only cloth.
    const float gap = (kRightX0 + kRightX1) * 0.5f + 11.0f;
    Coverage& answer = art.Mask().Shape();
    answer.Rect(gap - 62.0f, kWindowTop - 40.0f, gap + 62.0f, kWindowBottom);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
