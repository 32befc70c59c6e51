// A birch wood at dusk, the white trunks close together, their bark marked with the dark,
// eye-shaped scars that birches grow where branches fell, some with the grey stub of the branch
// still in them, and many of those stubs broken off short so that their round dark heartwood
// sits in the scar like a pupil. Two scars side by side over a split on the widest trunk look
// like a face, as bark does; a painted blaze marks a trail; an owl stares from a branch; a
// ribbon is tied round a trunk. One of the scars is a real eye: a white with a hazel iris, wet
// where the stubs are dry, with a glint on it, a lid over it, and it follows you.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageArt.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

struct Trunk {
    float x;      // centre at the ground
    float width;  // at the ground
    float lean;   // x drift per pixel of height
    float light;  // brightness of the bark: trunks further back are greyer
};

// The back row first, so that the near trunks stand in front of it.
constexpr std::array<Trunk, 14> kTrunks{{{55.0f, 46.0f, 0.01f, 0.72f},
                                         {185.0f, 40.0f, -0.012f, 0.7f},
                                         {345.0f, 52.0f, 0.008f, 0.74f},
                                         {505.0f, 42.0f, -0.006f, 0.7f},
                                         {640.0f, 48.0f, 0.012f, 0.72f},
                                         {790.0f, 38.0f, -0.01f, 0.7f},
                                         {955.0f, 44.0f, 0.006f, 0.73f},
                                         {110.0f, 112.0f, 0.02f, 1.0f},
                                         {290.0f, 74.0f, -0.01f, 0.96f},
                                         {440.0f, 150.0f, 0.0f, 1.0f},
                                         {590.0f, 66.0f, 0.015f, 0.94f},
                                         {720.0f, 100.0f, -0.02f, 0.98f},
                                         {880.0f, 86.0f, 0.01f, 0.95f},
                                         {1025.0f, 118.0f, -0.01f, 1.0f}}};
constexpr float kGroundY = 1560.0f;
// The scar that is an eye, on a middling trunk right of the centre, as high as a face.
constexpr std::size_t kEyeTrunk = 11;
constexpr float kEyeY = 700.0f;
constexpr float kEyeSize = 0.78f;  // in trunk widths: among the larger scars
// The face that two scars and a crack make on the widest trunk.
constexpr std::size_t kFaceTrunk = 9;
constexpr float kFaceY = 560.0f;
// The painted trail blaze.
constexpr std::size_t kBlazeTrunk = 13;
constexpr float kBlazeY = 900.0f;

float TrunkX(const Trunk& t, float y) {
    return t.x + (kGroundY - y) * t.lean;
}

// The trunk's width at row y: it narrows toward the top.
float TrunkWidth(const Trunk& t, float y) {
    return t.width * (0.7f + 0.3f * (y + 40.0f) / (kGroundY + 60.0f));
}

void TrunkShape(Coverage& shape, const Trunk& t) {
    shape.Taper({t.x, kGroundY + 20.0f}, {TrunkX(t, -40.0f), -40.0f}, t.width, t.width * 0.7f,
                1.5f);
}

// An almond-shaped dark scar across the trunk at height y, `size` in trunk widths.
void ScarShape(Coverage& shape, const Trunk& t, float y, float size) {
    const float w = TrunkWidth(t, y) * size;
    const Vec2 c{TrunkX(t, y), y};
    const std::array<Vec2, 6> almond{
        c + Vec2{-w * 0.5f, 0.0f}, c + Vec2{-w * 0.2f, -w * 0.13f}, c + Vec2{w * 0.2f, -w * 0.13f},
        c + Vec2{w * 0.5f, 0.0f},  c + Vec2{w * 0.2f, w * 0.12f},   c + Vec2{-w * 0.2f, w * 0.12f}};
    shape.Polygon(almond, 2.5f);
}

// The grey, dry stub of the fallen branch that some scars keep in their middle.
void StubShape(Coverage& shape, const Trunk& t, float y, float size) {
    const float w = TrunkWidth(t, y) * size;
    shape.Ellipse({TrunkX(t, y), y}, w * 0.28f, w * 0.08f, 1.2f);
}

// The dark round heartwood of a stub broken off short, a little off its middle.
void CoreShape(Coverage& shape, const Trunk& t, float y, float size, float offset) {
    const float w = TrunkWidth(t, y) * size;
    shape.Circle({TrunkX(t, y) + offset * w, y}, w * 0.08f, 0.8f);
}

// Whether a scar at row y of trunk i would fall on one of the drawn details.
bool Reserved(std::size_t i, float y) {
    return (i == kEyeTrunk && std::abs(y - kEyeY) < 120.0f) ||
           (i == kFaceTrunk && std::abs(y - kFaceY - 60.0f) < 190.0f) ||
           (i == kBlazeTrunk && std::abs(y - kBlazeY) < 110.0f);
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
    pic.Fill(trunk, Paint::Linear({t.x - t.width * 0.5f, 0.0f}, Shade(Hex(0xe8e6de), t.light),
                                  {t.x + t.width * 0.5f, 0.0f}, Shade(Hex(0x8a8a84), t.light))
                        .Textured(0.15f, {20.0f, 6.0f}, 3105u + static_cast<std::uint32_t>(index)));
    Coverage inside(pic.Width(), pic.Height());
    TrunkShape(inside, t);
    // Short dark lenticels across the bark.
    Coverage& marks = pic.Shape();
    for (float y = 0.0f; y < kGroundY; y += random.Range(16.0f, 36.0f)) {
        const float cx = TrunkX(t, y) + random.Range(-t.width * 0.3f, t.width * 0.3f);
        const float len = random.Range(t.width * 0.1f, t.width * 0.35f);
        marks.Line({cx - len, y}, {cx + len, y + random.Range(-1.0f, 1.0f)},
                   random.Range(1.5f, 3.0f), 1.0f);
    }
    marks.Intersect(inside);
    pic.Fill(marks, Hex(0x1a1a18, 0.75f));
    // The eye-shaped scars, every 110 to 230 pixels up the trunk, a third of them with the grey
    // stub of their branch; then the dark base where the bark cracks.
    Coverage& scars = pic.Shape();
    Coverage stubs(pic.Width(), pic.Height());
    Coverage cores(pic.Width(), pic.Height());
    for (float y = random.Range(40.0f, 160.0f); y < kGroundY - 180.0f;
         y += random.Range(110.0f, 230.0f)) {
        if (Reserved(index, y)) {
            continue;
        }
        const float size = random.Range(0.45f, 0.75f);
        ScarShape(scars, t, y, size);
        if (random.Chance(0.5f)) {
            StubShape(stubs, t, y, size);
            if (random.Chance(0.6f)) {
                CoreShape(cores, t, y, size, random.Range(-0.08f, 0.08f));
            }
        }
    }
    pic.Fill(scars, Hex(0x141412, 0.9f));
    pic.Fill(stubs, Paint::Vertical(0.0f, Hex(0x7a766c), kGroundY, Hex(0x5a564e)));
    pic.Fill(cores, Hex(0x1a1612));
    Coverage& base = pic.Shape();
    TrunkShape(base, t);
    pic.Fill(base,
             Paint::Vertical(kGroundY - 260.0f, Hex(0x1a1a16, 0.0f), kGroundY, Hex(0x1a1a16, 0.85f))
                 .Textured(0.6f, {10.0f, 30.0f}, 3111u));
}

void DrawEye(Canvas& pic) {
    const Trunk& t = kTrunks[kEyeTrunk];
    Coverage& scar = pic.Shape();
    ScarShape(scar, t, kEyeY, kEyeSize);
    pic.Fill(scar, Hex(0x141412, 0.92f));
    // In the scar, where other scars keep the dry grey stub of a branch, an eye: an off-white
    // with a hazel iris, a glint of the sky on it, the bark folded over it as a lid, and a wet
    // shine along the lower lid.
    const Vec2 c{TrunkX(t, kEyeY), kEyeY};
    const float w = TrunkWidth(t, kEyeY) * kEyeSize;
    Coverage white(pic.Width(), pic.Height());
    white.Ellipse(c, w * 0.31f, w * 0.105f, 1.0f);
    pic.Fill(white, Paint::Radial(c, w * 0.31f, Hex(0xd8d4c6), Hex(0x8a8678)));
    const Vec2 look = c + Vec2{-w * 0.08f, 0.0f};  // toward the middle of the picture
    Coverage& iris = pic.Shape();
    iris.Circle(look, w * 0.12f, 0.8f);
    iris.Intersect(white);
    pic.Fill(iris, Paint::Radial(look, w * 0.12f, Hex(0x9a8a3a), Hex(0x4a5a2a)));
    Coverage& pupil = pic.Shape();
    pupil.Circle(look, w * 0.05f, 0.6f);
    pic.Fill(pupil, Hex(0x050403));
    Coverage& lid = pic.Shape();
    lid.Curve(c + Vec2{-w * 0.36f, w * 0.01f}, c + Vec2{0.0f, -w * 0.26f},
              c + Vec2{w * 0.36f, w * 0.01f}, 2.0f, 3.5f, 1.0f);
    pic.Fill(lid, Hex(0x0c0a08, 0.9f));
    Coverage& fold = pic.Shape();
    fold.Curve(c + Vec2{-w * 0.3f, -w * 0.1f}, c + Vec2{0.0f, -w * 0.34f},
               c + Vec2{w * 0.3f, -w * 0.1f}, 1.0f, 2.0f, 1.2f);
    pic.Fill(fold, Hex(0xb8b4a8, 0.8f));
    Coverage& shine = pic.Shape();
    shine.Curve(c + Vec2{-w * 0.26f, w * 0.1f}, c + Vec2{0.0f, w * 0.17f},
                c + Vec2{w * 0.26f, w * 0.1f}, 2.0f, 1.2f);
    pic.Fill(shine, Hex(0xe0e8ec, 0.75f));
    Coverage& glint = pic.Shape();
    glint.Circle(look + Vec2{w * 0.045f, -w * 0.045f}, 3.6f, 0.6f);
    pic.Fill(glint, Hex(0xffffff, 0.95f));
}

// Two scars side by side over a long split in the bark: a face, as bark makes them.
void DrawBarkFace(StageArt& art) {
    Canvas& pic = art.Picture();
    const Trunk& t = kTrunks[kFaceTrunk];
    const float cx = TrunkX(t, kFaceY);
    const float w = TrunkWidth(t, kFaceY);
    // Two ordinary scars, a little tilted, and below them a long split running down the bark
    // with ragged edges: nothing more than bark, but the eye makes a face of it.
    Coverage& face = pic.Shape();
    for (const float side : {-1.0f, 1.0f}) {
        face.Ellipse({cx + side * w * 0.2f, kFaceY}, w * 0.17f, w * 0.06f, 2.5f, side * 0.18f);
    }
    const std::array<Vec2, 6> split{
        Vec2{cx + w * 0.04f, kFaceY + 44.0f}, {cx - w * 0.02f, kFaceY + 80.0f},
        {cx + w * 0.03f, kFaceY + 120.0f},    {cx - w * 0.01f, kFaceY + 160.0f},
        {cx + w * 0.04f, kFaceY + 196.0f},    {cx + w * 0.02f, kFaceY + 230.0f}};
    face.Polyline(split, 3.5f, 1.5f);
    pic.Fill(face, Hex(0x141412, 0.9f));
    Coverage& region = art.Mask().Shape();
    region.Rect(cx - w * 0.5f, kFaceY - 60.0f, cx + w * 0.5f, kFaceY + 250.0f);
    art.PaintRegion("face in the bark", region);
}

// A walkers' trail blaze: an upright oblong of blue paint brushed on the bark at eye height.
void DrawBlaze(StageArt& art) {
    Canvas& pic = art.Picture();
    const Trunk& t = kTrunks[kBlazeTrunk];
    const float cx = TrunkX(t, kBlazeY);
    Coverage& paint = pic.Shape();
    kit::Quad(paint, {cx - 22.0f, kBlazeY - 34.0f}, {cx + 20.0f, kBlazeY - 36.0f},
              {cx + 21.0f, kBlazeY + 34.0f}, {cx - 21.0f, kBlazeY + 36.0f}, 1.5f);
    pic.Fill(paint, Paint(Hex(0x2a5a9a, 0.92f)).Textured(0.3f, {3.0f, 10.0f}, 3115u));
    Coverage& region = art.Mask().Shape();
    region.Rect(cx - 60.0f, kBlazeY - 80.0f, cx + 60.0f, kBlazeY + 80.0f);
    art.PaintRegion("trail blaze", region);
}

// A tawny owl on a dead branch, facing out of the wood with its round eyes wide, as owls sit.
void DrawOwl(StageArt& art) {
    Canvas& pic = art.Picture();
    const Trunk& perch = kTrunks[8];
    const float y = 600.0f;
    const Vec2 c{TrunkX(perch, y) - 62.0f, y - 52.0f};
    Coverage& branch = pic.Shape();
    branch.Taper({TrunkX(perch, y), y}, {TrunkX(perch, y) - 130.0f, y - 8.0f}, 12.0f, 5.0f);
    pic.Fill(branch, Hex(0x3a3a36));
    Coverage& body = pic.Shape();
    body.Ellipse(c, 34.0f, 50.0f, 1.5f);
    body.Circle(c + Vec2{0.0f, -50.0f}, 30.0f, 1.5f);
    for (const float side : {-1.0f, 1.0f}) {
        const std::array<Vec2, 3> tuft{c + Vec2{side * 14.0f, -76.0f},
                                       c + Vec2{side * 28.0f, -90.0f},
                                       c + Vec2{side * 28.0f, -68.0f}};
        body.Polygon(tuft, 1.0f);
    }
    pic.Fill(body, Paint::Vertical(c.y - 90.0f, Hex(0x6a5236), c.y + 50.0f, Hex(0x2a2016))
                       .Textured(0.3f, {4.0f, 6.0f}, 3113u));
    Coverage& disc = pic.Shape();
    for (const float side : {-1.0f, 1.0f}) {
        disc.Circle(c + Vec2{side * 13.0f, -52.0f}, 14.0f, 1.5f);
    }
    pic.Fill(disc, Hex(0xa08a6a));
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 e = c + Vec2{side * 13.0f, -52.0f};
        Coverage& eye = pic.Shape();
        eye.Circle(e, 8.0f, 1.0f);
        pic.Fill(eye, Hex(0xe0a020));
        Coverage& pupil = pic.Shape();
        pupil.Circle(e, 4.5f, 0.8f);
        pic.Fill(pupil, Hex(0x080604));
    }
    Coverage& beak = pic.Shape();
    const std::array<Vec2, 3> bill{c + Vec2{-4.0f, -44.0f}, c + Vec2{4.0f, -44.0f},
                                   c + Vec2{0.0f, -34.0f}};
    beak.Polygon(bill, 1.0f);
    pic.Fill(beak, Hex(0x2a2418));
    Coverage& claws = pic.Shape();
    claws.Line(c + Vec2{-10.0f, 44.0f}, c + Vec2{-10.0f, 52.0f}, 4.0f);
    claws.Line(c + Vec2{10.0f, 44.0f}, c + Vec2{10.0f, 52.0f}, 4.0f);
    pic.Fill(claws, Hex(0x4a3a20));
    Coverage& region = art.Mask().Shape();
    region.Rect(c.x - 60.0f, c.y - 110.0f, c.x + 60.0f, c.y + 70.0f);
    art.PaintRegion("owl", region);
}

void DrawRibbon(StageArt& art) {
    Canvas& pic = art.Picture();
    const Trunk& t = kTrunks[7];
    const float y = 1080.0f;
    const float cx = TrunkX(t, y);
    const float tw = TrunkWidth(t, y);
    // The ribbon follows the round of the trunk, its bow's two tails hanging down the bark.
    Coverage& band = pic.Shape();
    band.Curve({cx - tw * 0.5f, y}, {cx, y + 16.0f}, {cx + tw * 0.5f, y}, 16.0f, 16.0f, 1.5f);
    band.Ellipse({cx + tw * 0.25f, y + 10.0f}, 14.0f, 9.0f, 1.5f, 0.5f);
    band.Ellipse({cx + tw * 0.05f, y + 10.0f}, 14.0f, 9.0f, 1.5f, -0.5f);
    band.Curve({cx + tw * 0.15f, y + 14.0f}, {cx + tw * 0.3f, y + 60.0f},
               {cx + tw * 0.36f, y + 110.0f}, 8.0f, 5.0f);
    band.Curve({cx + tw * 0.15f, y + 14.0f}, {cx + tw * 0.05f, y + 70.0f},
               {cx + tw * 0.12f, y + 120.0f}, 8.0f, 5.0f);
    pic.Fill(band, Paint::Linear({cx - tw * 0.5f, 0.0f}, Hex(0xb02424), {cx + tw * 0.5f, 0.0f},
                                 Hex(0x4a0a0a)));
    Coverage& region = art.Mask().Shape();
    region.Rect(cx - tw * 0.5f - 10.0f, y - 20.0f, cx + tw * 0.5f + 40.0f, y + 140.0f);
    art.PaintRegion("ribbon", region);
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
    DrawBarkFace(art);
    DrawBlaze(art);
    DrawOwl(art);
    DrawRibbon(art);
    kit::Finish(pic, art.Seed(), Hex(0x8a8c8a), 0.08f, 0.2f, 0.8f);

    // The scar that is an eye, with room for a finger around it.
    const Trunk& t = kTrunks[kEyeTrunk];
    Coverage& answer = art.Mask().Shape();
    answer.Ellipse({TrunkX(t, kEyeY), kEyeY}, 68.0f, 64.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
