// A birch wood at dusk, the white trunks close together, their bark marked with the dark,
// eye-shaped scars that birches grow where branches fell. A crow, a ribbon tied round a trunk,
// initials cut into the bark. One of the scars is a real eye, wet, and it follows you.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageArt.h"
#include "tools/content/StageScenes.h"
#include "tools/content/StrokeFont.h"

namespace content::scenes {
namespace {

struct Trunk {
    float x;      // centre at the ground
    float width;  // at the ground
    float lean;   // x drift per pixel of height
};

constexpr std::array<Trunk, 7> kTrunks{{{90.0f, 120.0f, 0.02f},
                                        {260.0f, 70.0f, -0.01f},
                                        {420.0f, 150.0f, 0.0f},
                                        {590.0f, 60.0f, 0.015f},
                                        {730.0f, 130.0f, -0.02f},
                                        {900.0f, 90.0f, 0.01f},
                                        {1030.0f, 110.0f, -0.01f}}};
constexpr float kGroundY = 1560.0f;
// The knot that is an eye, on the widest trunk.
constexpr std::size_t kEyeTrunk = 4;
constexpr float kEyeY = 820.0f;

float TrunkX(const Trunk& t, float y) {
    return t.x + (kGroundY - y) * t.lean;
}

void TrunkShape(Coverage& shape, const Trunk& t) {
    shape.Taper({t.x, kGroundY + 20.0f}, {TrunkX(t, -40.0f), -40.0f}, t.width, t.width * 0.7f,
                1.5f);
}

// An almond-shaped dark scar across the trunk at height y, `size` in trunk widths.
void ScarShape(Coverage& shape, const Trunk& t, float y, float size) {
    const float w = t.width * size;
    const Vec2 c{TrunkX(t, y), y};
    const std::array<Vec2, 6> almond{
        c + Vec2{-w * 0.5f, 0.0f}, c + Vec2{-w * 0.2f, -w * 0.13f}, c + Vec2{w * 0.2f, -w * 0.13f},
        c + Vec2{w * 0.5f, 0.0f},  c + Vec2{w * 0.2f, w * 0.12f},   c + Vec2{-w * 0.2f, w * 0.12f}};
    shape.Polygon(almond, 3.5f);
}

void DrawBackdrop(Canvas& pic, Random& random) {
    pic.FillAll(Paint::Vertical(0.0f, Hex(0x2a3038), kGroundY, Hex(0x5a5a58)));
    // Far trunks, pale and thin in the mist.
    Coverage& far = pic.Shape();
    for (int k = 0; k < 26; ++k) {
        const float x = random.Range(0.0f, 1080.0f);
        const float w = random.Range(8.0f, 26.0f);
        far.Taper({x, kGroundY - 100.0f}, {x + random.Range(-20.0f, 20.0f), -20.0f}, w, w * 0.7f,
                  2.0f);
    }
    pic.Fill(far, Hex(0x9a9c9a, 0.35f));
    FogLayer mist;
    mist.colour = Hex(0x8a8c8a);
    mist.densityTop = 0.2f;
    mist.densityBottom = 0.5f;
    mist.seed = 3101u;
    pic.Fog(mist);
}

// The leaf litter, drawn over the feet of the trunks so that they stand in it.
void DrawGround(Canvas& pic, Random& random) {
    Coverage& ground = pic.Shape();
    ground.Rect(-40.0f, kGroundY - 50.0f, 1120.0f, 1960.0f, 40.0f);
    pic.Fill(ground, Paint::Vertical(kGroundY - 50.0f, Hex(0x3a3020), 1920.0f, Hex(0x1a140c))
                         .Textured(0.4f, {14.0f, 8.0f}, 3103u));
    Coverage& leaves = pic.Shape();
    for (int k = 0; k < 260; ++k) {
        const Vec2 c{random.Range(0.0f, 1080.0f), random.Range(kGroundY - 30.0f, 1920.0f)};
        leaves.Ellipse(c, random.Range(5.0f, 10.0f), random.Range(3.0f, 5.0f), 1.5f,
                       random.Range(0.0f, 3.0f));
    }
    pic.Fill(leaves, Hex(0x8a5a20, 0.6f));
}

void DrawTrunk(Canvas& pic, const Trunk& t, Random& random, std::size_t index) {
    Coverage& trunk = pic.Shape();
    TrunkShape(trunk, t);
    pic.Fill(trunk, Paint::Linear({t.x - t.width * 0.5f, 0.0f}, Hex(0xe8e6de),
                                  {t.x + t.width * 0.5f, 0.0f}, Hex(0x8a8a84))
                        .Textured(0.15f, {20.0f, 6.0f}, 3105u + static_cast<std::uint32_t>(index)));
    // Short dark lenticels across the bark.
    Coverage& marks = pic.Shape();
    for (float y = 0.0f; y < kGroundY; y += random.Range(18.0f, 40.0f)) {
        const float cx = TrunkX(t, y) + random.Range(-t.width * 0.3f, t.width * 0.3f);
        const float len = random.Range(t.width * 0.1f, t.width * 0.35f);
        marks.Line({cx - len, y}, {cx + len, y + random.Range(-1.0f, 1.0f)},
                   random.Range(1.5f, 3.0f), 1.0f);
    }
    Coverage inside(pic.Width(), pic.Height());
    TrunkShape(inside, t);
    marks.Intersect(inside);
    pic.Fill(marks, Hex(0x1a1a18, 0.75f));
    // The eye-shaped scars, two or three a trunk, and the dark base where the bark cracks.
    Coverage& scars = pic.Shape();
    for (const float y : {360.0f + static_cast<float>(index) * 60.0f,
                          820.0f + static_cast<float>(index % 3) * 90.0f,
                          1250.0f - static_cast<float>(index) * 30.0f}) {
        if (index == kEyeTrunk && std::abs(y - kEyeY) < 200.0f) {
            continue;
        }
        ScarShape(scars, t, y, random.Range(0.5f, 0.75f));
    }
    pic.Fill(scars, Hex(0x141412, 0.9f));
    Coverage& base = pic.Shape();
    TrunkShape(base, t);
    pic.Fill(base,
             Paint::Vertical(kGroundY - 260.0f, Hex(0x1a1a16, 0.0f), kGroundY, Hex(0x1a1a16, 0.85f))
                 .Textured(0.6f, {10.0f, 30.0f}, 3111u));
}

void DrawEye(Canvas& pic) {
    const Trunk& t = kTrunks[kEyeTrunk];
    Coverage& scar = pic.Shape();
    ScarShape(scar, t, kEyeY, 0.7f);
    pic.Fill(scar, Hex(0x141412, 0.95f));
    // The eye inside the scar is the bark's own dark: a white gone grey-brown, an iris hardly
    // darker, and what tells it from the other scars is how it is wet: a glint of the sky on the
    // iris and a thin shine along the lower lid.
    const Vec2 c{TrunkX(t, kEyeY), kEyeY};
    const float w = t.width * 0.7f;
    Coverage& white = pic.Shape();
    white.Ellipse(c, w * 0.28f, w * 0.075f, 1.0f);
    pic.Fill(white, Paint::Radial(c, w * 0.28f, Hex(0x4a463e), Hex(0x24221e)));
    Coverage& iris = pic.Shape();
    iris.Circle(c + Vec2{w * 0.04f, 0.0f}, w * 0.07f, 1.0f);
    pic.Fill(iris, Hex(0x1e1a14));
    Coverage& pupil = pic.Shape();
    pupil.Circle(c + Vec2{w * 0.04f, 0.0f}, w * 0.03f, 0.8f);
    pic.Fill(pupil, Hex(0x050403));
    Coverage& shine = pic.Shape();
    shine.Curve(c + Vec2{-w * 0.2f, w * 0.04f}, c + Vec2{0.0f, w * 0.085f},
                c + Vec2{w * 0.2f, w * 0.04f}, 1.2f, 0.8f);
    pic.Fill(shine, Hex(0xc8d0d4, 0.35f));
    Coverage& glint = pic.Shape();
    glint.Circle(c + Vec2{w * 0.02f, -w * 0.025f}, 1.4f, 0.6f);
    pic.Fill(glint, Hex(0xffffff, 0.75f));
}

void DrawCrow(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 c{260.0f, 560.0f};
    Coverage& branch = pic.Shape();
    branch.Taper({TrunkX(kTrunks[1], 600.0f), 600.0f}, {120.0f + 230.0f, 590.0f}, 12.0f, 5.0f);
    pic.Fill(branch, Hex(0x3a3a36));
    Coverage& crow = pic.Shape();
    crow.Ellipse(c + Vec2{20.0f, 0.0f}, 34.0f, 22.0f, 1.5f, -0.3f);
    crow.Circle(c + Vec2{48.0f, -20.0f}, 14.0f, 1.5f);
    const std::array<Vec2, 3> beak{c + Vec2{58.0f, -24.0f}, c + Vec2{80.0f, -18.0f},
                                   c + Vec2{58.0f, -14.0f}};
    crow.Polygon(beak, 1.0f);
    const std::array<Vec2, 3> tail{c + Vec2{-6.0f, 8.0f}, c + Vec2{-40.0f, 30.0f},
                                   c + Vec2{-30.0f, 14.0f}};
    crow.Polygon(tail, 1.0f);
    crow.Line(c + Vec2{22.0f, 18.0f}, c + Vec2{20.0f, 34.0f}, 3.0f);
    pic.Fill(crow, Hex(0x08080a));
    Coverage& region = art.Mask().Shape();
    region.Rect(c.x - 60.0f, c.y - 50.0f, c.x + 100.0f, c.y + 50.0f);
    art.PaintRegion("crow", region);
}

void DrawRibbon(StageArt& art) {
    Canvas& pic = art.Picture();
    const Trunk& t = kTrunks[2];
    const float y = 1080.0f;
    const float cx = TrunkX(t, y);
    // The ribbon follows the round of the trunk, its bow's two tails hanging down the bark.
    Coverage& band = pic.Shape();
    band.Curve({cx - t.width * 0.5f, y}, {cx, y + 16.0f}, {cx + t.width * 0.5f, y}, 16.0f, 16.0f,
               1.5f);
    band.Ellipse({cx + t.width * 0.25f, y + 10.0f}, 14.0f, 9.0f, 1.5f, 0.5f);
    band.Ellipse({cx + t.width * 0.05f, y + 10.0f}, 14.0f, 9.0f, 1.5f, -0.5f);
    band.Curve({cx + t.width * 0.15f, y + 14.0f}, {cx + t.width * 0.3f, y + 60.0f},
               {cx + t.width * 0.36f, y + 110.0f}, 8.0f, 5.0f);
    band.Curve({cx + t.width * 0.15f, y + 14.0f}, {cx + t.width * 0.05f, y + 70.0f},
               {cx + t.width * 0.12f, y + 120.0f}, 8.0f, 5.0f);
    pic.Fill(band, Paint::Linear({cx - t.width * 0.5f, 0.0f}, Hex(0xb02424),
                                 {cx + t.width * 0.5f, 0.0f}, Hex(0x4a0a0a)));
    Coverage& region = art.Mask().Shape();
    region.Rect(cx - t.width * 0.5f - 10.0f, y - 20.0f, cx + t.width * 0.5f + 40.0f, y + 140.0f);
    art.PaintRegion("ribbon", region);
}

void DrawInitials(StageArt& art) {
    Canvas& pic = art.Picture();
    const Trunk& t = kTrunks[6];
    const float y = 1200.0f;
    const Vec2 origin{TrunkX(t, y) - 30.0f, y};
    Coverage& cut = pic.Shape();
    StrokeFont::Draw(cut, "AM", origin, 5.0f, 3.0f);
    pic.Fill(cut, Hex(0x3a2a1a, 0.85f));
    Coverage& region = art.Mask().Shape();
    region.Rect(origin.x - 30.0f, y - 30.0f, origin.x + 100.0f, y + 70.0f);
    art.PaintRegion("carved initials", region);
}

}  // namespace

void BirchWood(StageArt& art) {
    Canvas& pic = art.Picture();
    Random random = art.Rng().Fork(41u);
    DrawBackdrop(pic, random);
    for (std::size_t i = 0; i < kTrunks.size(); ++i) {
        DrawTrunk(pic, kTrunks[i], random, i);
    }
    DrawEye(pic);
    DrawGround(pic, random);
    DrawCrow(art);
    DrawRibbon(art);
    DrawInitials(art);
    kit::Finish(pic, art.Seed(), Hex(0x8a8c8a), 0.08f, 0.2f, 0.8f);

    // The scar that is an eye, with room for a finger around it.
    const Trunk& t = kTrunks[kEyeTrunk];
    Coverage& answer = art.Mask().Shape();
    answer.Ellipse({TrunkX(t, kEyeY), kEyeY}, 75.0f, 65.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
