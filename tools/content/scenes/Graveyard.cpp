// A graveyard under the moon: an iron fence, a chapel on the hill, leaning stones and a dead
// tree, fog along the ground. A pale girl stands among the stones, faint in the fog; her face is
// the one carved in the medallion of the nearest gravestone.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr Vec2 kMoon{300.0f, 380.0f};
constexpr float kMoonRadius = 120.0f;
constexpr Vec2 kGirlFeet{640.0f, 1105.0f};
constexpr float kGirlHeight = 290.0f;

enum class Top { Round, Cross, Point };

struct Stone {
    Vec2 base;
    float width;
    float height;
    float tilt;
    Top top;
};

// The stone's outline, leaning by `tilt` radians about the middle of its base.
void StoneShape(Coverage& shape, const Stone& s) {
    const float c = std::cos(s.tilt);
    const float n = std::sin(s.tilt);
    auto at = [&](float dx, float up) { return s.base + Vec2{dx * c + up * n, dx * n - up * c}; };
    const float w = s.width * 0.5f;
    switch (s.top) {
        case Top::Round: {
            std::array<Vec2, 12> outline{};
            outline[0] = at(-w, 0.0f);
            outline[1] = at(w, 0.0f);
            for (int i = 0; i <= 9; ++i) {
                const float a = static_cast<float>(i) / 9.0f * 3.14159265f;
                outline[static_cast<std::size_t>(i) + 2] =
                    at(w * std::cos(a), s.height - w + w * std::sin(a));
            }
            shape.Polygon(outline, 1.5f);
            break;
        }
        case Top::Cross: {
            shape.Line(at(0.0f, 0.0f), at(0.0f, s.height), s.width * 0.28f);
            shape.Line(at(-w, s.height * 0.7f), at(w, s.height * 0.7f), s.width * 0.26f);
            shape.Rect(s.base.x - w * 0.7f, s.base.y - s.height * 0.1f, s.base.x + w * 0.7f,
                       s.base.y);
            break;
        }
        case Top::Point: {
            const std::array<Vec2, 5> outline{at(-w, 0.0f), at(w, 0.0f), at(w, s.height * 0.8f),
                                              at(0.0f, s.height), at(-w, s.height * 0.8f)};
            shape.Polygon(outline, 1.5f);
            break;
        }
    }
}

// The stones just in front of the girl; the nearest one hides her left side.
constexpr std::array<Stone, 3> kMidRow{{{{560.0f, 1140.0f}, 110.0f, 150.0f, 0.06f, Top::Round},
                                        {{360.0f, 1130.0f}, 100.0f, 180.0f, -0.1f, Top::Cross},
                                        {{800.0f, 1150.0f}, 120.0f, 140.0f, 0.12f, Top::Point}}};

void DrawStone(Canvas& pic, const Stone& s, float light) {
    Coverage& shape = pic.Shape();
    StoneShape(shape, s);
    pic.Fill(shape, Paint::Linear(s.base + Vec2{-s.width * 0.5f, 0.0f}, Shade(Hex(0x6a6e72), light),
                                  s.base + Vec2{s.width * 0.5f, 0.0f}, Shade(Hex(0x22262a), light))
                        .Textured(0.3f, {s.width * 0.15f, s.width * 0.15f}, 1001u));
    Coverage& moss = pic.Shape();
    StoneShape(moss, s);
    pic.Fill(moss,
             Paint::Vertical(s.base.y - s.height * 0.4f, Hex(0x1a2410, 0.0f), s.base.y,
                             Hex(0x1a2410, 0.7f)),
             Blend::Multiply);
}

void DrawBackdrop(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillAll(Paint::Vertical(0.0f, Hex(0x05060c), 820.0f, Hex(0x222a36)));
    kit::Stars(pic, art.Rng(), 160, 0.0f, 0.0f, 1080.0f, 700.0f);
    kit::Moon(pic, kMoon, kMoonRadius, 1003u);
    // The hill with its chapel.
    Coverage& hill = pic.Shape();
    const std::array<Vec2, 6> ridge{Vec2{0.0f, 850.0f}, {300.0f, 790.0f},   {640.0f, 760.0f},
                                    {1080.0f, 800.0f},  {1080.0f, 1920.0f}, {0.0f, 1920.0f}};
    hill.Polygon(ridge, 3.0f);
    hill.Rect(730.0f, 600.0f, 930.0f, 780.0f);
    const std::array<Vec2, 3> roof{Vec2{710.0f, 610.0f}, {830.0f, 520.0f}, {950.0f, 610.0f}};
    hill.Polygon(roof);
    hill.Rect(780.0f, 430.0f, 830.0f, 570.0f);
    const std::array<Vec2, 3> spire{Vec2{770.0f, 440.0f}, {805.0f, 310.0f}, {840.0f, 440.0f}};
    hill.Polygon(spire);
    pic.Fill(hill, Hex(0x0a0d12));
    Coverage& windows = pic.Shape();
    windows.RoundRect(790.0f, 660.0f, 812.0f, 710.0f, 10.0f);
    windows.RoundRect(850.0f, 660.0f, 872.0f, 710.0f, 10.0f);
    pic.Fill(windows, Hex(0x6a4a20, 0.5f));
}

void DrawFence(Canvas& pic) {
    Coverage& fence = pic.Shape();
    for (float x = 10.0f; x < 1080.0f; x += 46.0f) {
        fence.Line({x, 920.0f}, {x, 710.0f}, 7.0f);
        const std::array<Vec2, 3> tip{Vec2{x - 9.0f, 714.0f}, {x, 686.0f}, {x + 9.0f, 714.0f}};
        fence.Polygon(tip);
    }
    fence.Rect(0.0f, 740.0f, 1080.0f, 750.0f);
    fence.Rect(0.0f, 870.0f, 1080.0f, 880.0f);
    pic.Fill(fence, Hex(0x06080a));
}

// A girl's portrait cut into an oval medallion on the stone: the face as a raised relief, lit
// from the moon's side, with hair parted in the middle and falling to her shoulders.
void DrawCarvedFace(Canvas& pic, const Stone& s) {
    const Vec2 c = s.base + Vec2{s.tilt * s.height * 0.6f, -s.height * 0.62f};
    const float r = s.width * 0.27f;
    Coverage& recess = pic.Shape();
    recess.Ellipse(c, r, r * 1.3f, 2.0f, s.tilt);
    pic.Fill(recess, Hex(0x14181c, 0.75f));
    Coverage& rim = pic.Shape();
    rim.Ellipse(c + Vec2{-2.0f, -2.0f}, r + 4.0f, r * 1.3f + 4.0f, 2.0f, s.tilt);
    rim.SetMode(Coverage::Mode::Cut);
    rim.Ellipse(c, r, r * 1.3f, 2.0f, s.tilt);
    pic.Fill(rim, Hex(0x9aa0a6, 0.45f));
    // The relief: hair first, then the face over it, then the cut lines of her features.
    const Vec2 head = c + Vec2{0.0f, -r * 0.1f};
    Coverage& hair = pic.Shape();
    hair.Ellipse(head + Vec2{0.0f, -r * 0.2f}, r * 0.62f, r * 0.66f, 2.0f);
    hair.Taper(head + Vec2{-r * 0.45f, 0.0f}, head + Vec2{-r * 0.6f, r * 0.95f}, r * 0.45f,
               r * 0.3f, 2.0f);
    hair.Taper(head + Vec2{r * 0.45f, 0.0f}, head + Vec2{r * 0.6f, r * 0.95f}, r * 0.45f, r * 0.3f,
               2.0f);
    pic.Fill(hair, Paint::Linear(head + Vec2{-r, 0.0f}, Hex(0x5a6066), head + Vec2{r, 0.0f},
                                 Hex(0x2a2e32)));
    Coverage& face = pic.Shape();
    face.Ellipse(head + Vec2{0.0f, r * 0.05f}, r * 0.4f, r * 0.55f, 2.0f);
    pic.Fill(face, Paint::Radial(head + Vec2{-r * 0.2f, -r * 0.1f}, r * 0.8f, Hex(0x9ca2a8),
                                 Hex(0x4a5056)));
    Coverage& lines = pic.Shape();
    lines.Line(head + Vec2{0.0f, -r * 0.75f}, head + Vec2{0.0f, -r * 0.45f}, 2.0f);  // parting
    for (const float side : {-1.0f, 1.0f}) {
        lines.Ellipse(head + Vec2{side * r * 0.16f, -r * 0.02f}, r * 0.09f, r * 0.04f, 1.0f);
    }
    lines.Line(head + Vec2{0.0f, r * 0.05f}, head + Vec2{-r * 0.03f, r * 0.2f}, 1.5f);
    lines.Line(head + Vec2{-r * 0.1f, r * 0.33f}, head + Vec2{r * 0.1f, r * 0.33f}, 2.0f);
    pic.Fill(lines, Hex(0x101214, 0.8f));
}

}  // namespace

void Graveyard(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawBackdrop(art);
    DrawFence(pic);
    pic.FillRect(0.0f, 910.0f, 1080.0f, 1920.0f,
                 Paint::Vertical(910.0f, Hex(0x0e1410), 1920.0f, Hex(0x06080a))
                     .Textured(0.4f, {14.0f, 8.0f}, 1005u));
    FogLayer low;
    low.colour = Hex(0x5a6a7a);
    low.cell = {320.0f, 80.0f};
    low.densityTop = 0.0f;
    low.densityBottom = 0.5f;
    low.seed = art.Seed() + 17u;
    pic.Fog(low);

    constexpr std::array<Stone, 5> kFarRow{{{{120.0f, 960.0f}, 60.0f, 90.0f, -0.08f, Top::Round},
                                            {{260.0f, 970.0f}, 50.0f, 110.0f, 0.05f, Top::Cross},
                                            {{430.0f, 955.0f}, 64.0f, 86.0f, 0.1f, Top::Point},
                                            {{860.0f, 965.0f}, 58.0f, 96.0f, -0.12f, Top::Round},
                                            {{990.0f, 960.0f}, 50.0f, 104.0f, 0.0f, Top::Cross}}};
    for (const Stone& s : kFarRow) {
        DrawStone(pic, s, 0.55f);
    }

    // The girl: a thin white dress, arms hanging, black hair over her face.
    Coverage& ghost = pic.Shape();
    kit::Figure(ghost, kGirlFeet, kGirlHeight, 0.0f, 1.1f);
    const std::array<Vec2, 4> dress{kGirlFeet + Vec2{-30.0f, -0.8f * kGirlHeight},
                                    kGirlFeet + Vec2{30.0f, -0.8f * kGirlHeight},
                                    kGirlFeet + Vec2{56.0f, -0.08f * kGirlHeight},
                                    kGirlFeet + Vec2{-56.0f, -0.08f * kGirlHeight}};
    ghost.Polygon(dress, 3.0f);
    ghost.Blur(2);
    pic.Glow(kGirlFeet + Vec2{0.0f, -kGirlHeight * 0.5f}, 220.0f, Hex(0x4a5a6a), 0.25f);
    pic.Fill(ghost, Paint::Vertical(kGirlFeet.y - kGirlHeight, Hex(0xc8d0d8, 0.4f), kGirlFeet.y,
                                    Hex(0xa0aab4, 0.1f)));
    // Long black hair parted in the middle, falling either side of a pale, calm face.
    const Vec2 head = kGirlFeet + Vec2{0.0f, -0.925f * kGirlHeight};
    Coverage& hair = pic.Shape();
    hair.Ellipse(head + Vec2{0.0f, -6.0f}, 22.0f, 22.0f, 2.0f);
    hair.Taper(head + Vec2{-15.0f, 0.0f}, head + Vec2{-20.0f, 72.0f}, 16.0f, 12.0f, 3.0f);
    hair.Taper(head + Vec2{15.0f, 0.0f}, head + Vec2{20.0f, 72.0f}, 16.0f, 12.0f, 3.0f);
    pic.Fill(hair, Hex(0x040506, 0.85f));
    kit::Face(pic, head + Vec2{0.0f, 3.0f}, 36.0f, Hex(0xc8d0d8), 0.55f);

    for (const Stone& s : kMidRow) {
        DrawStone(pic, s, 0.8f);
    }
    low.densityBottom = 0.4f;
    low.seed = art.Seed() + 19u;
    pic.Fog(low);

    constexpr std::array<Stone, 2> kNearRow{
        {{{230.0f, 1830.0f}, 230.0f, 330.0f, -0.07f, Top::Round},
         {{620.0f, 1860.0f}, 200.0f, 280.0f, 0.09f, Top::Point}}};
    Coverage& stones = art.Mask().Shape();
    for (const Stone& s : kNearRow) {
        DrawStone(pic, s, 1.0f);
        StoneShape(stones, s);
    }
    art.PaintRegion("gravestone", stones);
    DrawCarvedFace(pic, kNearRow[0]);

    // The mask's tree is grown from the same random state, so it matches the drawn one.
    Random treeRandom = art.Rng().Fork(23u);
    Random maskRandom = treeRandom;
    Coverage& tree = pic.Shape();
    kit::Tree(tree, treeRandom, {930.0f, 1760.0f}, 1500.0f, 70.0f);
    pic.Fill(tree, Paint(Hex(0x030404)).Textured(0.3f, {8.0f, 50.0f}, 1007u));

    kit::Finish(pic, art.Seed(), Hex(0x7a8a9a), 0.0f, 0.3f, 0.85f);

    Coverage& moon = art.Mask().Shape();
    moon.Circle(kMoon, kMoonRadius + 25.0f);
    art.PaintRegion("moon", moon);
    Coverage& trunk = art.Mask().Shape();
    kit::Tree(trunk, maskRandom, {930.0f, 1760.0f}, 1500.0f, 70.0f);
    art.PaintRegion("dead tree", trunk);

    // The girl with a margin for a finger at her edge, but not the gravestone in front of her.
    Coverage& answer = art.Mask().Shape();
    answer.Rect(kGirlFeet.x - 75.0f, kGirlFeet.y - kGirlHeight - 20.0f, kGirlFeet.x + 75.0f,
                kGirlFeet.y + 10.0f);
    answer.SetMode(Coverage::Mode::Cut);
    for (const Stone& s : kMidRow) {
        StoneShape(answer, s);
    }
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
