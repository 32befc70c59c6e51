// A blustery back garden: washing on the line, a cottage whose chimney smoke streams away to the
// right, a tree bent the same way, a laundry basket on the grass. Every sheet and shirt on the
// line is blown to the right, one white cloth that has slipped a peg streaming out sideways, but
// one small white towel is blown a little to the left, into the wind.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kLineY = 560.0f;
constexpr float kGround = 1000.0f;

struct Garment {
    float x0;
    float x1;
    float length;
    float sweep;  // how far the bottom edge is blown sideways (+ to the right)
    Colour colour;
};

constexpr std::array<Garment, 9> kWashing{{
    {80.0f, 190.0f, 250.0f, 80.0f, Hex(0xe8e8f0)},
    {205.0f, 265.0f, 130.0f, 45.0f, Hex(0xd8d0c0)},
    {285.0f, 375.0f, 190.0f, 65.0f, Hex(0x4a6ab0)},
    {395.0f, 505.0f, 270.0f, 55.0f, Hex(0xf0e0b0)},
    {525.0f, 585.0f, 125.0f, -28.0f, Hex(0xe4e4ea)},
    {610.0f, 700.0f, 200.0f, 60.0f, Hex(0xa05050)},
    {720.0f, 780.0f, 120.0f, 42.0f, Hex(0xe8e8f0)},
    {800.0f, 900.0f, 230.0f, 70.0f, Hex(0x6aa070)},
    {915.0f, 975.0f, 140.0f, 48.0f, Hex(0xd8d0c0)},
}};
// A small white hand towel, the size and colour of the others around it.
constexpr std::size_t kOdd = 4;
// A white cloth that has lost its right-hand peg and streams out to the right from the other.
constexpr std::size_t kLoose = 6;

// The line's sag at x: lowest in the middle between the posts.
float LineAt(float x) {
    const float t = (x - 60.0f) / (1020.0f - 60.0f);
    return kLineY + 50.0f * 4.0f * t * (1.0f - t);
}

void GarmentShape(Coverage& shape, const Garment& g, float feather, bool loose = false) {
    const float top0 = LineAt(g.x0);
    if (loose) {
        // Held at one corner only, the cloth flies out flat with the wind.
        const float w = g.x1 - g.x0;
        const std::array<Vec2, 5> flag{Vec2{g.x0, top0},
                                       {g.x0 + w * 0.9f, top0 + 18.0f},
                                       {g.x0 + w * 1.9f, top0 + 52.0f},
                                       {g.x0 + w * 1.6f, top0 + 120.0f},
                                       {g.x0 - 4.0f, top0 + 70.0f}};
        shape.Polygon(flag, feather);
        return;
    }
    const float top1 = LineAt(g.x1);
    const float bottom = (top0 + top1) * 0.5f + g.length;
    // The blown edge curls: the bottom is pulled sideways and lifted a little.
    const float lift = std::abs(g.sweep) * 0.35f;
    const std::array<Vec2, 6> poly{Vec2{g.x0, top0},
                                   {g.x1, top1},
                                   {g.x1 + g.sweep * 0.6f, (top1 + bottom) * 0.5f},
                                   {g.x1 + g.sweep, bottom - lift},
                                   {g.x0 + g.sweep, bottom - lift * (g.sweep > 0 ? 0.2f : 1.8f)},
                                   {g.x0 + g.sweep * 0.6f, (top0 + bottom) * 0.5f}};
    shape.Polygon(poly, feather);
}

void DrawSky(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillRect(0.0f, 0.0f, 1080.0f, kGround,
                 Paint::Vertical(0.0f, Hex(0x6a8ab8), kGround, Hex(0xc8d8e0)));
    // Clouds torn and streaming to the right.
    Random& random = art.Rng();
    for (int i = 0; i < 7; ++i) {
        Coverage& cloud = pic.Shape();
        const Vec2 c{random.Range(0.0f, 1080.0f), random.Range(60.0f, 380.0f)};
        cloud.Ellipse(c, random.Range(120.0f, 220.0f), random.Range(18.0f, 34.0f), 20.0f, 0.06f);
        cloud.Ellipse(c + Vec2{80.0f, 10.0f}, 140.0f, 16.0f, 20.0f, 0.06f);
        pic.Fill(cloud, Hex(0xffffff, 0.55f));
    }
}

void DrawCottage(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& house = pic.Shape();
    const std::array<Vec2, 5> gable{Vec2{-40.0f, 640.0f},
                                    {110.0f, 470.0f},
                                    {240.0f, 640.0f},
                                    {240.0f, kGround},
                                    {-40.0f, kGround}};
    house.Polygon(gable, 2.0f);
    pic.Fill(house, Paint::Vertical(470.0f, Hex(0xd8c8a8), kGround, Hex(0xa89878))
                        .Textured(0.1f, {30.0f, 30.0f}, 2101u));
    Coverage& roof = pic.Shape();
    const std::array<Vec2, 6> eaves{Vec2{-60.0f, 650.0f}, {110.0f, 450.0f}, {260.0f, 650.0f},
                                    {236.0f, 660.0f},     {110.0f, 490.0f}, {-36.0f, 660.0f}};
    roof.Polygon(eaves, 2.0f);
    roof.Rect(40.0f, 360.0f, 86.0f, 540.0f, 2.0f);
    pic.Fill(roof, Hex(0x5a3a2a));
    pic.FillRect(60.0f, 720.0f, 180.0f, 840.0f,
                 Paint::Vertical(720.0f, Hex(0x2a3a4a), 840.0f, Hex(0x4a5a6a)));
    // Chimney smoke, blown flat to the right: grey puffs that leave the chimney's top and grow
    // and thin as they go, so that they read as smoke and not as one more streak of cloud.
    const Vec2 from{63.0f, 356.0f};
    const Vec2 bend{130.0f, 290.0f};
    const Vec2 to{460.0f, 280.0f};
    constexpr int kPuffs = 11;
    for (int i = 0; i < kPuffs; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kPuffs - 1);
        const Vec2 at =
            from * ((1.0f - t) * (1.0f - t)) + bend * (2.0f * (1.0f - t) * t) + to * (t * t);
        Coverage& puff = pic.Shape();
        puff.Ellipse(at + Vec2{0.0f, (i % 2 == 0 ? -4.0f : 5.0f)}, 16.0f + 34.0f * t,
                     13.0f + 22.0f * t, 6.0f);
        puff.Blur(5);
        pic.Fill(puff, Hex(0x8c8a88, 0.62f - 0.4f * t));
    }
    Coverage& region = art.Mask().Shape();
    region.Rect(0.0f, 260.0f, 250.0f, kGround);
    art.PaintRegion("cottage", region);
}

void DrawTree(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& trunk = pic.Shape();
    trunk.Curve({980.0f, kGround + 10.0f}, {960.0f, 760.0f}, {1020.0f, 560.0f}, 40.0f, 22.0f, 2.0f);
    pic.Fill(trunk, Hex(0x3a2a1c));
    Coverage& crown = pic.Shape();
    Random& random = art.Rng();
    for (int i = 0; i < 9; ++i) {
        crown.Ellipse({random.Range(960.0f, 1100.0f), random.Range(380.0f, 620.0f)},
                      random.Range(60.0f, 110.0f), random.Range(40.0f, 70.0f), 6.0f, 0.3f);
    }
    pic.Fill(crown, Paint::Vertical(380.0f, Hex(0x5a8a4a), 660.0f, Hex(0x2a4a22))
                        .Textured(0.2f, {16.0f, 16.0f}, 2103u));
    Coverage& region = art.Mask().Shape();
    region.Rect(900.0f, 330.0f, 1080.0f, kGround);
    art.PaintRegion("tree", region);
}

void DrawLine(StageArt& art) {
    Canvas& pic = art.Picture();
    for (const float x : {60.0f, 1020.0f}) {
        Coverage& post = pic.Shape();
        post.Rect(x - 10.0f, kLineY - 40.0f, x + 10.0f, kGround + 40.0f, 1.5f);
        pic.Fill(post,
                 Paint::Linear({x - 10.0f, 0.0f}, Hex(0x8a7050), {x + 10.0f, 0.0f}, Hex(0x3a2a18)));
    }
    std::array<Vec2, 25> points{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float x = 60.0f + 960.0f * static_cast<float>(i) / 24.0f;
        points[i] = {x, LineAt(x)};
    }
    Coverage& line = pic.Shape();
    line.Polyline(points, 3.0f, 1.0f);
    pic.Fill(line, Hex(0x3a3a3a));
    Coverage& region = art.Mask().Shape();
    for (std::size_t i = 0; i < kWashing.size(); ++i) {
        const Garment& g = kWashing[i];
        const bool loose = i == kLoose;
        Coverage& cloth = pic.Shape();
        GarmentShape(cloth, g, 2.0f, loose);
        pic.Fill(cloth,
                 Paint::Linear({g.x0, LineAt(g.x0)}, Shade(g.colour, 1.1f),
                               {g.x1 + g.sweep, LineAt(g.x0) + g.length}, Shade(g.colour, 0.7f))
                     .Textured(0.08f, {20.0f, 20.0f}, 2111u + static_cast<std::uint32_t>(i)));
        // A fold across the cloth, and two pegs on the line.
        Coverage& fold = pic.Shape();
        if (loose) {
            fold.Line({g.x0 + 10.0f, LineAt(g.x0) + 30.0f},
                      {g.x0 + (g.x1 - g.x0) * 1.6f, LineAt(g.x0) + 70.0f}, 6.0f, 6.0f);
        } else {
            fold.Line({(g.x0 + g.x1) * 0.5f, LineAt(g.x0) + 10.0f},
                      {(g.x0 + g.x1) * 0.5f + g.sweep * 0.9f, LineAt(g.x0) + g.length * 0.85f},
                      8.0f, 8.0f);
        }
        pic.Fill(fold, Hex(0x000000, 0.12f));
        Coverage& pegs = pic.Shape();
        for (const float px : {g.x0 + 14.0f, g.x1 - 14.0f}) {
            if (loose && px > g.x0 + 20.0f) {
                continue;
            }
            pegs.RoundRect(px - 5.0f, LineAt(px) - 16.0f, px + 5.0f, LineAt(px) + 14.0f, 3.0f,
                           1.2f);
        }
        pic.Fill(pegs, Hex(0xb08a5a));
        if (i != kOdd && !loose) {
            GarmentShape(region, g, 1.0f);
        }
    }
    art.PaintRegion("washing", region);
    Coverage& looseRegion = art.Mask().Shape();
    GarmentShape(looseRegion, kWashing[kLoose], 1.0f, true);
    looseRegion.Grow(16);
    art.PaintRegion("cloth hanging by one peg", looseRegion);
}

void DrawGarden(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillRect(0.0f, kGround, 1080.0f, 1920.0f,
                 Paint::Vertical(kGround, Hex(0x6a9a4a), 1920.0f, Hex(0x2a4a1a))
                     .Textured(0.12f, {30.0f, 8.0f}, 2121u));
    // Grass blades leaning with the wind.
    Coverage& blades = pic.Shape();
    Random& random = art.Rng();
    for (int i = 0; i < 260; ++i) {
        const Vec2 root{random.Range(0.0f, 1080.0f), random.Range(kGround + 20.0f, 1920.0f)};
        const float len = 20.0f + (root.y - kGround) * 0.05f;
        blades.Curve(root, root + Vec2{len * 0.2f, -len * 0.6f}, root + Vec2{len * 0.7f, -len},
                     3.0f, 1.0f, 1.0f);
    }
    pic.Fill(blades, Hex(0x8aba5a, 0.5f));
    // The basket; it takes no event of its own.
    const Vec2 at{600.0f, 1300.0f};
    Coverage& shadow = pic.Shape();
    shadow.Ellipse(at + Vec2{20.0f, 100.0f}, 200.0f, 30.0f, 20.0f);
    pic.Fill(shadow, Hex(0x000000, 0.3f));
    Coverage& basket = pic.Shape();
    const std::array<Vec2, 4> sides{Vec2{at.x - 170.0f, at.y - 60.0f},
                                    {at.x + 170.0f, at.y - 60.0f},
                                    {at.x + 140.0f, at.y + 100.0f},
                                    {at.x - 140.0f, at.y + 100.0f}};
    basket.Polygon(sides, 2.0f);
    pic.Fill(basket, Paint::Vertical(at.y - 60.0f, Hex(0xc8a070), at.y + 100.0f, Hex(0x7a5a30))
                         .Textured(0.3f, {10.0f, 10.0f}, 2123u));
    Coverage& rim = pic.Shape();
    rim.Ellipse({at.x, at.y - 60.0f}, 172.0f, 20.0f, 2.0f);
    pic.Fill(rim, Hex(0x8a6a3a));
    Coverage& sheet = pic.Shape();
    sheet.Ellipse({at.x - 30.0f, at.y - 70.0f}, 120.0f, 24.0f, 6.0f);
    pic.Fill(sheet, Hex(0xe8e8f0));
}

}  // namespace

void WashingLine(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawSky(art);
    DrawCottage(art);
    DrawTree(art);
    DrawGarden(art);
    DrawLine(art);
    kit::Finish(pic, art.Seed(), Hex(0xb8c8d0), 0.0f, 0.0f, 0.5f);

    // The towel blown the wrong way, with a margin for a finger.
    Coverage& answer = art.Mask().Shape();
    GarmentShape(answer, kWashing[kOdd], 1.0f);
    answer.Grow(20);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
