// A clockmaker's shop after the clocks were stopped for the night: nine longcase clocks in a
// row, all with their hands at twelve, a cracked dial among them, one door left open after
// winding, one case empty while its pendulum is out for repair, and the shop's cat watching from
// the dark beside the last. Behind the glass doors, or the small round windows of the wooden ones,
// every pendulum hangs straight down, at rest, but one, which is held a little out to the side at
// the top of a swing it never finishes. The lamp's glare on the old glass washes over the bobs of
// several, that one's too, so that only the slant of its rod gives it away.
#include <array>
#include <cmath>
#include <tuple>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr std::array<float, 9> kClockX{64.0f,  172.0f, 280.0f, 388.0f, 496.0f,
                                       604.0f, 712.0f, 820.0f, 928.0f};  // centres
constexpr std::array<Colour, 9> kWoods{Hex(0x4a2a16), Hex(0x3a1e10), Hex(0x5a3a1e),
                                       Hex(0x2e1a0e), Hex(0x4a321c), Hex(0x3e2614),
                                       Hex(0x52301a), Hex(0x44281a), Hex(0x36200e)};
// Every clock its own maker's: rod length, bob size and the height of the hood's crest vary.
constexpr std::array<float, 9> kRodLength{330.0f, 300.0f, 320.0f, 330.0f, 296.0f,
                                          316.0f, 306.0f, 326.0f, 330.0f};
constexpr std::array<float, 9> kBobR{17.0f, 15.0f, 17.0f, 18.0f, 16.0f, 17.0f, 16.0f, 15.0f, 17.0f};
constexpr std::array<float, 9> kCrest{20.0f, 40.0f, 10.0f, 32.0f, 24.0f,
                                      44.0f, 14.0f, 30.0f, 18.0f};
// The lamp's reflection on each glass door: where its broad band crosses (0 = top of the
// window, 1 = bottom) and how strongly. Old glass throws it across the rod and bob of several.
constexpr std::array<float, 9> kGlareAt{0.0f, 0.78f, 0.35f, 0.0f, 0.55f, 0.82f, 0.8f, 0.74f, 0.0f};
constexpr std::array<float, 9> kGlareStrength{0.0f,  0.3f,  0.18f, 0.0f, 0.16f,
                                              0.28f, 0.26f, 0.3f,  0.0f};
constexpr float kHalfW = 48.0f;
constexpr float kDialR = 38.0f;
constexpr float kDialY = 470.0f;
constexpr float kWindowY0 = 650.0f;
constexpr float kWindowY1 = 1060.0f;
constexpr float kFloorY = 1330.0f;
constexpr std::size_t kSwinging = 6;
constexpr std::size_t kCracked = 2;
constexpr std::size_t kEmpty = 4;  // its pendulum is out for repair
constexpr std::size_t kAjar = 1;   // its door left standing open after winding
constexpr float kHeldAngle = 0.1f;

// Clocks whose trunk door is solid wood, with a small round window at the bob.
bool HasWoodenDoor(std::size_t i) {
    return i == 0 || i == 3 || i == 8;
}

void DrawShop(Canvas& pic) {
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, kFloorY, Hex(0x4a4034), 3601u);
    Coverage& stripes = pic.Shape();
    for (float x = 20.0f; x < 1080.0f; x += 70.0f) {
        stripes.Rect(x, 0.0f, x + 26.0f, kFloorY, 2.0f);
    }
    pic.Fill(stripes, Hex(0x000000, 0.1f));
    kit::Floorboards(pic, kFloorY, 1920.0f, Hex(0x3a2818), 3603u);
}

void DrawClock(Canvas& pic, std::size_t i) {
    const float x = kClockX[i];
    const Colour wood = kWoods[i];
    // Shadow, case, hood and base.
    Coverage& shadow = pic.Shape();
    shadow.Rect(x - kHalfW + 14.0f, 340.0f, x + kHalfW + 24.0f, kFloorY, 20.0f);
    pic.Fill(shadow, Hex(0x000000, 0.45f));
    Coverage& body = pic.Shape();
    body.Rect(x - kHalfW * 0.78f, 580.0f, x + kHalfW * 0.78f, kFloorY - 130.0f, 1.5f);
    body.Rect(x - kHalfW, kFloorY - 140.0f, x + kHalfW, kFloorY, 1.5f);
    body.Rect(x - kHalfW, 380.0f, x + kHalfW, 590.0f, 1.5f);
    const std::array<Vec2, 5> crest{Vec2{x - kHalfW, 384.0f},
                                    {x - kHalfW * 0.5f, 370.0f - kCrest[i]},
                                    {x, 360.0f - kCrest[i]},
                                    {x + kHalfW * 0.5f, 370.0f - kCrest[i]},
                                    {x + kHalfW, 384.0f}};
    body.Polygon(crest, 1.5f);
    pic.Fill(body, Paint::Linear({x - kHalfW, 0.0f}, Shade(wood, 1.5f), {x + kHalfW, 0.0f},
                                 Shade(wood, 0.55f))
                       .Textured(0.22f, {5.0f, 90.0f}, 3605u + static_cast<std::uint32_t>(i)));
    Coverage& mouldings = pic.Shape();
    for (const float y : {590.0f, kFloorY - 140.0f, kFloorY - 10.0f}) {
        mouldings.Rect(x - kHalfW - 6.0f, y - 6.0f, x + kHalfW + 6.0f, y + 6.0f, 1.5f);
    }
    pic.Fill(mouldings, Shade(wood, 0.4f));
    // The dial, hands at twelve.
    const Vec2 dial{x, kDialY};
    Coverage& face = pic.Shape();
    face.Circle(dial, kDialR, 1.5f);
    pic.Fill(face, Paint::Radial(dial + Vec2{-15.0f, -15.0f}, 76.0f, Hex(0xf0e6cc), Hex(0x9a8a6a)));
    Coverage& ticks = pic.Shape();
    for (int k = 0; k < 12; ++k) {
        const float a = static_cast<float>(k) * 0.5235988f;
        const Vec2 d{std::sin(a), -std::cos(a)};
        ticks.Line(dial + d * (kDialR * 0.8f), dial + d * (kDialR * 0.92f),
                   k % 3 == 0 ? 4.0f : 2.0f, 1.0f);
    }
    ticks.Line(dial, dial + Vec2{0.0f, -kDialR * 0.7f}, 4.0f, 1.0f);
    ticks.Line(dial, dial + Vec2{0.0f, -kDialR * 0.48f}, 6.0f, 1.0f);
    ticks.Circle(dial, 4.0f);
    pic.Fill(ticks, Hex(0x1a1410));
    Coverage& bezel = pic.Shape();
    bezel.Ring(dial, kDialR + 2.0f, 6.0f, 1.5f);
    pic.Fill(bezel, Hex(0xb09048));
    if (i == kCracked) {
        // Broken cover glass, not a dial: a star of fine pale cracks from a knock low on the
        // right, catching the lamp, with a ring round the knock and a dull sheen over the glass.
        // It stays off the hands, which still show twelve through it.
        const Vec2 knock = dial + Vec2{16.0f, 18.0f};
        Coverage& sheen = pic.Shape();
        sheen.Circle(dial, kDialR, 1.5f);
        pic.Fill(sheen, Paint::Linear(dial + Vec2{-kDialR, -kDialR}, Hex(0xffffff, 0.18f),
                                      dial + Vec2{kDialR, kDialR}, Hex(0xffffff, 0.0f)));
        // Each crack is a dark fissure with the lamp caught along one lip of it.
        const std::array<Vec2, 6> ends{Vec2{-30.0f, 8.0f}, {-6.0f, 32.0f},  {20.0f, 34.0f},
                                       {34.0f, 10.0f},     {28.0f, -22.0f}, {-34.0f, -8.0f}};
        Coverage clipDial(pic.Width(), pic.Height());
        clipDial.Circle(dial, kDialR, 1.0f);
        for (const auto& [offset, width, colour] :
             {std::tuple{Vec2{0.0f, 0.0f}, 2.6f, Hex(0x2a2418, 0.7f)},
              std::tuple{Vec2{1.4f, -1.4f}, 1.6f, Hex(0xfffaf0, 0.95f)}}) {
            Coverage& crack = pic.Shape();
            const Vec2 from = knock + offset;
            for (const Vec2 e : ends) {
                const Vec2 tip = dial + e + offset;
                const Vec2 d = tip - from;
                const std::array<Vec2, 3> line{from, from + d * 0.5f + Vec2{d.y, -d.x} * 0.08f,
                                               tip};
                crack.Polyline(line, width, 0.6f);
            }
            crack.Ring(from, 9.0f, width, 0.6f);
            crack.Intersect(clipDial);
            pic.Fill(crack, colour);
        }
    }
    // The trunk door over the pendulum: glass, dark inside, with the brass rod and bob catching
    // the light; or solid wood with a round window where the bob hangs at rest.
    const Vec2 pivot{x, kWindowY0 + 12.0f};
    const float angle = i == kSwinging ? kHeldAngle : 0.0f;
    const Vec2 dir{std::sin(angle), std::cos(angle)};
    const Vec2 bob = pivot + dir * kRodLength[i];
    const Vec2 rest = pivot + Vec2{0.0f, kRodLength[i]};
    const bool wooden = HasWoodenDoor(i);
    Coverage& window = pic.Shape();
    window.RoundRect(x - kHalfW * 0.62f, kWindowY0, x + kHalfW * 0.62f, kWindowY1, 30.0f, 1.5f);
    if (wooden) {
        pic.Fill(window,
                 Paint::Linear({x - kHalfW, 0.0f}, Shade(wood, 1.2f), {x + kHalfW, 0.0f},
                               Shade(wood, 0.5f))
                     .Textured(0.22f, {5.0f, 90.0f}, 3615u + static_cast<std::uint32_t>(i)));
        Coverage& lens = pic.Shape();
        lens.Circle(rest, 26.0f, 1.5f);
        pic.Fill(lens, Hex(0x0e0a06));
    } else {
        pic.Fill(window, Paint::Vertical(kWindowY0, Hex(0x0e0a06), kWindowY1, Hex(0x1a120a)));
    }
    Coverage clip(pic.Width(), pic.Height());
    if (wooden) {
        clip.Circle(rest, 23.0f);
    } else {
        clip.RoundRect(x - kHalfW * 0.62f + 4.0f, kWindowY0 + 4.0f, x + kHalfW * 0.62f - 4.0f,
                       kWindowY1 - 4.0f, 26.0f);
    }
    if (i != kEmpty) {
        Coverage& pendulum = pic.Shape();
        pendulum.Line(pivot, bob, 4.0f, 1.0f);
        pendulum.Circle(bob, kBobR[i], 1.5f);
        pendulum.Intersect(clip);
        pic.Fill(pendulum,
                 Paint::Radial(bob + Vec2{-8.0f, -8.0f}, 36.0f, Hex(0xf0d080), Hex(0x6a4a10)));
    } else {
        // Only the hook it hangs from, and the clockmaker's tag on the door's key.
        Coverage& hook = pic.Shape();
        hook.Line(pivot, pivot + Vec2{0.0f, 18.0f}, 4.0f, 1.0f);
        pic.Fill(hook, Hex(0x8a6a30));
    }
    if (!wooden && i != kAjar && i != kEmpty) {
        // The lamp's glare on the glass, slanting a little as the old glass bends it: thin
        // streaks on every door, and on several a broad pale band that washes over the rod and
        // bob behind it. The empty case is left clear, so that its streaks are not taken for a
        // rod swinging with no bob.
        Coverage& glare = pic.Shape();
        glare.Taper({x - kHalfW * 0.12f, kWindowY0 + 40.0f}, {x - kHalfW * 0.4f, kWindowY1 - 60.0f},
                    5.0f, 2.0f, 3.0f);
        glare.Taper({x + kHalfW * 0.3f, kWindowY0 + 80.0f},
                    {x + kHalfW * 0.18f, kWindowY0 + 260.0f}, 4.0f, 2.0f, 3.0f);
        pic.Fill(glare, Hex(0xffe8c0, 0.2f));
        if (kGlareStrength[i] > 0.0f) {
            const float y = kWindowY0 + (kWindowY1 - kWindowY0) * kGlareAt[i];
            Coverage& band = pic.Shape();
            const std::array<Vec2, 4> sheen{Vec2{x - kHalfW, y - 20.0f},
                                            {x + kHalfW, y - 70.0f},
                                            {x + kHalfW, y + 10.0f},
                                            {x - kHalfW, y + 50.0f}};
            band.Polygon(sheen, 14.0f);
            band.Intersect(clip);
            pic.Fill(band, Hex(0xfff0d8, kGlareStrength[i]));
        }
    }
    Coverage& frame = pic.Shape();
    frame.RoundRect(x - kHalfW * 0.62f - 6.0f, kWindowY0 - 6.0f, x + kHalfW * 0.62f + 6.0f,
                    kWindowY1 + 6.0f, 34.0f, 1.5f);
    frame.SetMode(Coverage::Mode::Cut);
    frame.RoundRect(x - kHalfW * 0.62f, kWindowY0, x + kHalfW * 0.62f, kWindowY1, 30.0f, 1.5f);
    if (wooden) {
        frame.SetMode(Coverage::Mode::Add);
        frame.Ring(rest, 27.0f, 5.0f, 1.5f);
    }
    pic.Fill(frame, Hex(0x8a6a30, 0.8f));
}

// The clockmaker's tag tied to the key of the empty case's door.
void DrawRepairTag(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x = kClockX[kEmpty] + kHalfW * 0.62f + 4.0f;
    const float y = (kWindowY0 + kWindowY1) * 0.5f;
    Coverage& key = pic.Shape();
    key.Rect(x - 3.0f, y - 10.0f, x + 8.0f, y + 4.0f, 1.0f);
    pic.Fill(key, Hex(0xc09848));
    Coverage& tag = pic.Shape();
    tag.Line({x + 4.0f, y}, {x + 12.0f, y + 40.0f}, 1.5f);
    const std::array<Vec2, 5> card{Vec2{x + 2.0f, y + 40.0f},
                                   {x + 22.0f, y + 38.0f},
                                   {x + 26.0f, y + 86.0f},
                                   {x + 6.0f, y + 88.0f},
                                   {x - 2.0f, y + 50.0f}};
    tag.Polygon(card, 1.2f);
    pic.Fill(tag, Hex(0xd8ceb4));
    Coverage& writing = pic.Shape();
    for (int k = 0; k < 3; ++k) {
        const float ty = y + 54.0f + static_cast<float>(k) * 9.0f;
        writing.Line({x + 6.0f, ty}, {x + 20.0f, ty - 1.0f}, 1.5f, 0.8f);
    }
    pic.Fill(writing, Hex(0x3a2a1a, 0.8f));
    Coverage& region = art.Mask().Shape();
    const float cx = kClockX[kEmpty];
    region.RoundRect(cx - kHalfW * 0.62f - 16.0f, kWindowY0 - 16.0f, x + 40.0f, kWindowY1 + 16.0f,
                     24.0f);
    art.PaintRegion("empty pendulum case", region);
}

// The glass door of one trunk left standing open on its hinges after winding: the swung-out
// leaf, seen edge-on, catches the lamp brightly, while the pendulum behind it hangs in the open.
void DrawAjarDoor(StageArt& art) {
    Canvas& pic = art.Picture();
    const float hinge = kClockX[kAjar] - kHalfW * 0.62f - 6.0f;
    const float reach = 46.0f;
    Coverage& leaf = pic.Shape();
    kit::Quad(leaf, {hinge, kWindowY0 - 6.0f}, {hinge - reach, kWindowY0 - 26.0f},
              {hinge - reach, kWindowY1 + 26.0f}, {hinge, kWindowY1 + 6.0f}, 1.5f);
    pic.Fill(leaf,
             Paint::Linear({hinge - reach, 0.0f}, Hex(0x3a2a18), {hinge, 0.0f}, Hex(0x120c06)));
    Coverage& glass = pic.Shape();
    kit::Quad(glass, {hinge - 5.0f, kWindowY0 + 2.0f}, {hinge - reach + 5.0f, kWindowY0 - 14.0f},
              {hinge - reach + 5.0f, kWindowY1 + 14.0f}, {hinge - 5.0f, kWindowY1 - 2.0f}, 1.5f);
    pic.Fill(glass,
             Paint::Vertical(kWindowY0, Hex(0xfff0d0, 0.5f), kWindowY1, Hex(0xc0a070, 0.25f)));
    Coverage& edge = pic.Shape();
    edge.Line({hinge - reach, kWindowY0 - 26.0f}, {hinge - reach, kWindowY1 + 26.0f}, 5.0f);
    pic.Fill(edge, Hex(0x8a6a30, 0.9f));
    Coverage& key = pic.Shape();
    key.Rect(hinge - reach - 10.0f, (kWindowY0 + kWindowY1) * 0.5f - 4.0f, hinge - reach + 2.0f,
             (kWindowY0 + kWindowY1) * 0.5f + 4.0f, 1.0f);
    key.Ring({hinge - reach - 16.0f, (kWindowY0 + kWindowY1) * 0.5f}, 7.0f, 3.0f, 1.0f);
    pic.Fill(key, Hex(0xc09848));
    Coverage& region = art.Mask().Shape();
    region.RoundRect(hinge - reach - 30.0f, kWindowY0 - 36.0f,
                     kClockX[kAjar] + kHalfW * 0.62f + 12.0f, kWindowY1 + 36.0f, 20.0f);
    art.PaintRegion("door left open", region);
}

// The shop's cat, sitting in the dark beside the last clock, its eyes catching the lamp.
void DrawCat(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 c{1034.0f, kFloorY - 60.0f};
    Coverage& cat = pic.Shape();
    cat.Ellipse(c, 30.0f, 58.0f, 2.0f);
    cat.Circle(c + Vec2{0.0f, -66.0f}, 24.0f, 2.0f);
    for (const float side : {-1.0f, 1.0f}) {
        const std::array<Vec2, 3> ear{c + Vec2{side * 20.0f, -78.0f},
                                      c + Vec2{side * 18.0f, -104.0f},
                                      c + Vec2{side * 4.0f, -86.0f}};
        cat.Polygon(ear, 1.5f);
    }
    cat.Curve(c + Vec2{20.0f, 50.0f}, c + Vec2{50.0f, 60.0f}, c + Vec2{40.0f, 20.0f}, 8.0f, 5.0f);
    pic.Fill(cat, Hex(0x0a0806, 0.92f));
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 eye = c + Vec2{side * 10.0f, -68.0f};
        pic.Glow(eye, 14.0f, Hex(0x8aa040), 0.6f);
        Coverage& iris = pic.Shape();
        iris.Ellipse(eye, 5.0f, 4.0f, 1.0f);
        pic.Fill(iris, Hex(0xd8e070));
        Coverage& slit = pic.Shape();
        slit.Ellipse(eye, 1.2f, 3.6f, 0.6f);
        pic.Fill(slit, Hex(0x0a0a04));
    }
    Coverage& region = art.Mask().Shape();
    region.Rect(c.x - 60.0f, c.y - 130.0f, 1080.0f, c.y + 80.0f);
    art.PaintRegion("cat", region);
}

}  // namespace

void ClockShop(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawShop(pic);
    pic.Glow({540.0f, 200.0f}, 1400.0f, Hex(0x5a4224), 0.5f);
    for (std::size_t i = 0; i < kClockX.size(); ++i) {
        DrawClock(pic, i);
    }
    Coverage& cracked = art.Mask().Shape();
    cracked.Circle({kClockX[kCracked], kDialY}, 70.0f);
    art.PaintRegion("cracked dial", cracked);
    DrawRepairTag(art);
    DrawCat(art);
    DrawAjarDoor(art);
    kit::Finish(pic, art.Seed(), Hex(0x3a342c), 0.02f, 0.08f, 0.85f);

    // The glass door of the clock whose pendulum is held at the side, rod and bob.
    const float x = kClockX[kSwinging];
    Coverage& answer = art.Mask().Shape();
    answer.RoundRect(x - kHalfW * 0.62f - 30.0f, kWindowY0 - 16.0f, x + kHalfW * 0.62f + 30.0f,
                     kWindowY1 + 16.0f, 30.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
