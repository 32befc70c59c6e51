// A fish tank on a sideboard at night, lit from its hood: weed, pebbles, a little castle, bubbles
// and a shoal of fish, one of them floating dead at the surface, and a snail climbing the dry glass
// above the water. The water stops a hand's width below the lid, and one small fish swims in the
// air just clear of the surface.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kTankX0 = 120.0f;
constexpr float kTankX1 = 960.0f;
constexpr float kLid = 470.0f;
constexpr float kSurface = 610.0f;
constexpr float kTankBottom = 1060.0f;
// Small, its belly a finger's width over the bright surface line, under the washed-out glare of
// the front glass and above fish of its own colour that swim right under the line.
constexpr Vec2 kAirFish{540.0f, kSurface - 15.0f};
constexpr float kAirFishSize = 0.5f;
// A snail on the inside of the front glass, up in the dry part: the first thing the eye finds
// above the water, and what snails do.
constexpr Vec2 kSnail{830.0f, 540.0f};
// A dead fish floating belly up at the surface: odd at first look, but what a tank does.
constexpr Vec2 kFloater{260.0f, kSurface + 12.0f};

struct Fish {
    Vec2 at;
    float size;
    float facing;  // 1 right, -1 left
    Colour colour;
};

constexpr std::array<Fish, 12> kShoal{{
    {{300.0f, 720.0f}, 1.0f, 1.0f, Hex(0xf08a30)},
    {{430.0f, 652.0f}, 0.6f, 1.0f, Hex(0xf08a30)},
    // Two small ones nosing along right under the surface, either side of the one in the air.
    {{620.0f, kSurface + 24.0f}, 0.5f, -1.0f, Hex(0xb84848)},
    {{380.0f, kSurface + 26.0f}, 0.5f, 1.0f, Hex(0xc05040)},
    {{800.0f, 648.0f}, 0.65f, -1.0f, Hex(0xf0c030)},
    {{180.0f, 790.0f}, 0.55f, -1.0f, Hex(0xf08a30)},
    {{560.0f, 700.0f}, 0.6f, 1.0f, Hex(0xe05050)},
    {{880.0f, 760.0f}, 0.7f, -1.0f, Hex(0x40a0e0)},
    {{470.0f, 820.0f}, 0.8f, -1.0f, Hex(0x40a0e0)},
    {{760.0f, 700.0f}, 0.9f, -1.0f, Hex(0xf0c030)},
    {{380.0f, 930.0f}, 0.7f, 1.0f, Hex(0xe05050)},
    {{820.0f, 880.0f}, 1.1f, 1.0f, Hex(0xf08a30)},
}};

// `up` is 1 for a fish the right way up and -1 for one turned belly up.
void DrawFish(Canvas& pic, const Fish& f, float up = 1.0f) {
    const float s = f.size;
    const float d = f.facing;
    const float v = s * up;
    Coverage& body = pic.Shape();
    body.Ellipse(f.at, 46.0f * s, 24.0f * s, 1.5f);
    const std::array<Vec2, 3> tail{f.at - Vec2{d * 38.0f * s, 0.0f},
                                   f.at - Vec2{d * 72.0f * s, 24.0f * s},
                                   f.at - Vec2{d * 72.0f * s, -24.0f * s}};
    body.Polygon(tail, 1.5f);
    const std::array<Vec2, 3> fin{f.at + Vec2{-d * 10.0f * s, -20.0f * v},
                                  f.at + Vec2{d * 14.0f * s, -20.0f * v},
                                  f.at + Vec2{-d * 18.0f * s, -38.0f * v}};
    body.Polygon(fin, 1.5f);
    const Colour back = Shade(f.colour, 0.6f);
    const Colour belly = Shade(f.colour, 1.3f);
    pic.Fill(body, Paint::Vertical(f.at.y - 30.0f * s, up > 0.0f ? belly : back, f.at.y + 24.0f * s,
                                   up > 0.0f ? back : belly));
    Coverage& eye = pic.Shape();
    eye.Circle(f.at + Vec2{d * 28.0f * s, -5.0f * v}, 5.0f * s, 1.0f);
    pic.Fill(eye, Hex(0x101010));
    Coverage& stripe = pic.Shape();
    stripe.Line(f.at + Vec2{d * 8.0f * s, -20.0f * s}, f.at + Vec2{d * 8.0f * s, 20.0f * s},
                5.0f * s, 2.0f);
    pic.Fill(stripe, Hex(0xffffff, 0.45f));
}

// Climbing up the glass, its foot flat on it and its head raised toward the lid.
void DrawSnail(Canvas& pic) {
    Coverage& foot = pic.Shape();
    foot.Ellipse(kSnail + Vec2{-8.0f, 14.0f}, 14.0f, 42.0f, 2.0f, 0.25f);
    foot.Line(kSnail + Vec2{2.0f, -28.0f}, kSnail + Vec2{-6.0f, -50.0f}, 3.0f, 1.0f);
    foot.Line(kSnail + Vec2{8.0f, -26.0f}, kSnail + Vec2{14.0f, -48.0f}, 3.0f, 1.0f);
    pic.Fill(foot,
             Paint::Vertical(kSnail.y - 50.0f, Hex(0xc8bca0), kSnail.y + 56.0f, Hex(0x8a7e66)));
    Coverage& shell = pic.Shape();
    shell.Circle(kSnail + Vec2{-20.0f, 16.0f}, 28.0f, 1.5f);
    pic.Fill(shell, Paint::Linear(kSnail + Vec2{-44.0f, -8.0f}, Hex(0xc88a4a),
                                  kSnail + Vec2{4.0f, 42.0f}, Hex(0x5a3418)));
    Coverage& whorl = pic.Shape();
    whorl.Ring(kSnail + Vec2{-18.0f, 14.0f}, 17.0f, 3.0f, 1.2f);
    whorl.Ring(kSnail + Vec2{-16.0f, 12.0f}, 7.0f, 2.5f, 1.2f);
    pic.Fill(whorl, Hex(0x3a200e, 0.7f));
}

void DrawRoom(Canvas& pic) {
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, 1200.0f, Hex(0x2a2e36), 2401u);
    pic.FillRect(0.0f, kTankBottom + 20.0f, 1080.0f, 1920.0f,
                 Paint::Vertical(kTankBottom + 20.0f, Hex(0x3a2a1e), 1920.0f, Hex(0x120c08))
                     .Textured(0.15f, {8.0f, 200.0f}, 2403u));
    pic.FillRect(40.0f, kTankBottom, 1040.0f, kTankBottom + 40.0f,
                 Paint::Vertical(kTankBottom, Hex(0x6a4a30), kTankBottom + 40.0f, Hex(0x2a1a10)));
    for (const float x : {80.0f, 560.0f}) {
        Coverage& door = pic.Shape();
        door.RoundRect(x, kTankBottom + 80.0f, x + 440.0f, 1800.0f, 8.0f, 2.0f);
        pic.Fill(door, Hex(0x000000, 0.22f));
        Coverage& knob = pic.Shape();
        knob.Circle({x + (x < 300.0f ? 410.0f : 30.0f), 1300.0f}, 10.0f, 1.5f);
        pic.Fill(knob, Hex(0xb09060));
    }
    // The tank's light on the wall behind and around it.
    pic.Glow({540.0f, 760.0f}, 800.0f, Hex(0x2a6a8a), 0.4f);
}

void DrawTank(StageArt& art) {
    Canvas& pic = art.Picture();
    // Air above the water: the wall seen through clear glass, a shade lighter.
    pic.FillRect(kTankX0, kLid, kTankX1, kSurface, Hex(0x6a8a9a, 0.18f), Blend::Screen);
    // The water.
    pic.FillRect(kTankX0, kSurface, kTankX1, kTankBottom,
                 Paint::Vertical(kSurface, Hex(0x3a8aa0), kTankBottom, Hex(0x0e3040))
                     .Textured(0.06f, {90.0f, 40.0f}, 2411u));
    // Light rays from the hood down through the water.
    for (const float x : {260.0f, 480.0f, 700.0f}) {
        Coverage& ray = pic.Shape();
        const std::array<Vec2, 4> band{Vec2{x, kSurface},
                                       {x + 70.0f, kSurface},
                                       {x + 140.0f, kTankBottom},
                                       {x + 20.0f, kTankBottom}};
        ray.Polygon(band, 30.0f);
        pic.Fill(ray, Hex(0xaaf0ff, 0.08f), Blend::Add);
    }
    // The surface: a bright wavering line and its underside.
    std::array<Vec2, 41> surface{};
    for (std::size_t i = 0; i < surface.size(); ++i) {
        const float x = kTankX0 + (kTankX1 - kTankX0) * static_cast<float>(i) / 40.0f;
        surface[i] = {x, kSurface + 3.0f * std::sin(x * 0.05f)};
    }
    Coverage& line = pic.Shape();
    line.Polyline(surface, 4.0f, 1.5f);
    pic.Fill(line, Hex(0xd8f4ff, 0.8f));
    // Pebbles, weed and the castle.
    Coverage& pebbles = pic.Shape();
    Random& random = art.Rng();
    for (int i = 0; i < 90; ++i) {
        pebbles.Ellipse({random.Range(kTankX0, kTankX1), random.Range(1000.0f, kTankBottom)},
                        random.Range(10.0f, 20.0f), random.Range(6.0f, 12.0f), 1.5f);
    }
    pic.Fill(pebbles, Paint::Vertical(990.0f, Hex(0xb8a888), kTankBottom, Hex(0x5a4a3a)));
    Coverage& weed = pic.Shape();
    for (const float x : {170.0f, 210.0f, 880.0f, 920.0f, 560.0f}) {
        weed.Curve({x, kTankBottom - 20.0f}, {x - 40.0f, 860.0f}, {x + 10.0f, 700.0f}, 12.0f, 4.0f,
                   2.0f);
    }
    pic.Fill(weed, Paint::Vertical(700.0f, Hex(0x5ab05a), kTankBottom, Hex(0x1a4a2a)));
    Coverage& castle = pic.Shape();
    castle.Rect(640.0f, 900.0f, 760.0f, 1030.0f, 1.5f);
    castle.Rect(620.0f, 860.0f, 670.0f, 1030.0f, 1.5f);
    castle.Rect(730.0f, 860.0f, 780.0f, 1030.0f, 1.5f);
    for (const float x : {620.0f, 650.0f, 730.0f, 760.0f}) {
        castle.Rect(x, 845.0f, x + 14.0f, 862.0f, 1.0f);
    }
    castle.SetMode(Coverage::Mode::Cut);
    castle.RoundRect(680.0f, 960.0f, 720.0f, 1031.0f, 20.0f, 1.5f);
    pic.Fill(castle, Paint::Vertical(845.0f, Hex(0xd8c8a8), 1030.0f, Hex(0x8a7a5a)));
    Coverage& snailRegion = art.Mask().Shape();
    snailRegion.Rect(kSnail.x - 70.0f, kSnail.y - 55.0f, kSnail.x + 60.0f, kSnail.y + 55.0f);
    art.PaintRegion("snail on the glass", snailRegion);
    // Bubbles rising from the castle.
    Coverage& bubbles = pic.Shape();
    for (int i = 0; i < 12; ++i) {
        const float y = 840.0f - static_cast<float>(i) * 19.0f;
        bubbles.Ring({700.0f + 10.0f * std::sin(static_cast<float>(i)), y},
                     4.0f + 0.3f * static_cast<float>(i), 1.5f, 1.0f);
    }
    pic.Fill(bubbles, Hex(0xe0f8ff, 0.7f));
    // The shoal.
    Coverage& shoal = art.Mask().Shape();
    for (const Fish& f : kShoal) {
        DrawFish(pic, f);
        shoal.Rect(f.at.x - 80.0f * f.size, f.at.y - 42.0f * f.size, f.at.x + 80.0f * f.size,
                   f.at.y + 30.0f * f.size);
    }
    art.PaintRegion("fish in the water", shoal);
    // The dead one, pale and turned over, half out of the water with its fin hanging down.
    DrawFish(pic, {kFloater, 0.85f, -1.0f, Hex(0xe8d8c0)}, -1.0f);
    Coverage& floater = art.Mask().Shape();
    floater.Rect(kFloater.x - 90.0f, kFloater.y - 50.0f, kFloater.x + 70.0f, kFloater.y + 60.0f);
    art.PaintRegion("fish floating belly up", floater);
    // And the one in the air, coloured like the red fish swimming under it once the glare over
    // it has lightened it.
    DrawFish(pic, {kAirFish, kAirFishSize, -1.0f, Hex(0x983838)});
    DrawSnail(pic);
    // Glare from the hood on the front glass, over the air and the top of the water.
    for (const float x : {200.0f, 520.0f, 780.0f}) {
        Coverage& glare = pic.Shape();
        const std::array<Vec2, 4> band{Vec2{x, kLid},
                                       {x + 90.0f, kLid},
                                       {x + 10.0f, kSurface + 120.0f},
                                       {x - 60.0f, kSurface + 120.0f}};
        glare.Polygon(band, 24.0f);
        pic.Fill(glare, Hex(0xe8fcff, 0.22f), Blend::Add);
    }
    // The glass: rims, the hood and its light.
    Coverage& glass = pic.Shape();
    glass.Rect(kTankX0 - 8.0f, kLid, kTankX1 + 8.0f, kTankBottom, 1.5f);
    glass.SetMode(Coverage::Mode::Cut);
    glass.Rect(kTankX0, kLid, kTankX1, kTankBottom, 1.5f);
    pic.Fill(glass, Hex(0x8aa0a8, 0.7f));
    Coverage& hood = pic.Shape();
    hood.RoundRect(kTankX0 - 16.0f, kLid - 50.0f, kTankX1 + 16.0f, kLid + 4.0f, 8.0f, 1.5f);
    pic.Fill(hood, Paint::Vertical(kLid - 50.0f, Hex(0x2a2a2e), kLid, Hex(0x141416)));
    pic.FillRect(kTankX0 + 40.0f, kLid - 6.0f, kTankX1 - 40.0f, kLid + 4.0f, Hex(0xe8fcff));
    pic.Glow({540.0f, kLid}, 300.0f, Hex(0xc8f0ff), 0.3f);
    Coverage& hoodRegion = art.Mask().Shape();
    hoodRegion.Rect(kTankX0 - 16.0f, kLid - 60.0f, kTankX1 + 16.0f, kLid + 6.0f);
    art.PaintRegion("lamp hood", hoodRegion);
}

}  // namespace

void FishTank(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawRoom(pic);
    DrawTank(art);
    kit::Finish(pic, art.Seed(), Hex(0x2a3a44), 0.0f, 0.08f, 0.85f);

    // The fish in the air, nose to tail, between the lid and the water.
    Coverage& answer = art.Mask().Shape();
    answer.Rect(kAirFish.x - 70.0f, kLid + 8.0f, kAirFish.x + 70.0f, kSurface);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
