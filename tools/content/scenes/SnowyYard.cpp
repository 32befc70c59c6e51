// A back yard after a night of snow, seen from an upstairs window: a brick wall with a gate, a
// bare tree, a snowman and a sled. Footprints come in through the gate, mill round the snowman
// where it was built and go back out; another line leads from the back step across the yard and
// stops at the foot of the wall, where there is no gate.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kWallTop = 520.0f;
constexpr float kWallBase = 760.0f;
constexpr float kGateX0 = 90.0f;
constexpr float kGateX1 = 250.0f;
// The trail: from the back step (lower right) to the wall, as a gentle curve.
constexpr Vec2 kTrailStart{930.0f, 1070.0f};
constexpr Vec2 kTrailBend{720.0f, 980.0f};
constexpr Vec2 kTrailEnd{560.0f, 774.0f};

// The snowman builder's trail: in through the gate down to where the snowman stands, and back
// out again a little to the side; round the snowman the snow is trampled where it was built.
constexpr Vec2 kSnowmanBase{260.0f, 1420.0f};
constexpr Vec2 kBuilderStart{(kGateX0 + kGateX1) * 0.5f + 10.0f, kWallBase + 20.0f};
constexpr Vec2 kBuilderBend{400.0f, 900.0f};
constexpr Vec2 kBuilderEnd{430.0f, 1390.0f};
constexpr Vec2 kReturnStart{(kGateX0 + kGateX1) * 0.5f + 50.0f, kWallBase + 20.0f};
constexpr Vec2 kReturnBend{470.0f, 920.0f};
constexpr Vec2 kReturnEnd{480.0f, 1400.0f};

Vec2 Bezier(Vec2 a, Vec2 b, Vec2 c, float t) {
    const float u = 1.0f - t;
    return a * (u * u) + b * (2.0f * u * t) + c * (t * t);
}

Vec2 TrailAt(float t) {
    return Bezier(kTrailStart, kTrailBend, kTrailEnd, t);
}

void DrawSky(Canvas& pic, StageArt& art) {
    pic.FillRect(0.0f, 0.0f, 1080.0f, kWallTop + 40.0f,
                 Paint::Vertical(0.0f, Hex(0x8a98a8), kWallTop, Hex(0xc8ccd0)));
    // Rooftops of the houses beyond the wall.
    Coverage& roofs = pic.Shape();
    const std::array<Vec2, 10> line{Vec2{0.0f, 330.0f}, {180.0f, 250.0f},  {360.0f, 330.0f},
                                    {420.0f, 330.0f},   {600.0f, 220.0f},  {780.0f, 330.0f},
                                    {860.0f, 300.0f},   {1080.0f, 300.0f}, {1080.0f, kWallTop},
                                    {0.0f, kWallTop}};
    roofs.Polygon(line, 2.0f);
    pic.Fill(roofs, Paint::Vertical(220.0f, Hex(0x5a6470), kWallTop, Hex(0x7a828a)));
    Coverage& snowCaps = pic.Shape();
    const std::array<Vec2, 6> caps{Vec2{0.0f, 330.0f}, {180.0f, 250.0f}, {360.0f, 330.0f},
                                   {330.0f, 330.0f},   {180.0f, 275.0f}, {0.0f, 352.0f}};
    snowCaps.Polygon(caps, 2.0f);
    const std::array<Vec2, 6> caps2{Vec2{420.0f, 330.0f}, {600.0f, 220.0f}, {780.0f, 330.0f},
                                    {750.0f, 332.0f},     {600.0f, 246.0f}, {440.0f, 348.0f}};
    snowCaps.Polygon(caps2, 2.0f);
    pic.Fill(snowCaps, Hex(0xeef0f2));
    // A bare tree behind the wall on the right.
    Coverage& tree = pic.Shape();
    kit::Tree(tree, art.Rng(), {880.0f, kWallBase - 40.0f}, 560.0f, 30.0f);
    pic.Fill(tree, Hex(0x2a2622));
}

void DrawWall(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillRect(0.0f, kWallTop, 1080.0f, kWallBase,
                 Paint::Vertical(kWallTop, Hex(0x8a4a3a), kWallBase, Hex(0x5a2e22))
                     .Textured(0.14f, {40.0f, 20.0f}, 1801u));
    Coverage& mortar = pic.Shape();
    int row = 0;
    for (float y = kWallTop + 30.0f; y < kWallBase; y += 30.0f, ++row) {
        mortar.Line({0.0f, y}, {1080.0f, y}, 3.0f);
        const float offset = row % 2 == 0 ? 0.0f : 40.0f;
        for (float x = offset; x < 1080.0f; x += 80.0f) {
            mortar.Line({x, y - 30.0f}, {x, y}, 3.0f);
        }
    }
    pic.Fill(mortar, Hex(0xb8aca0, 0.55f));
    // Snow along the coping.
    Coverage& coping = pic.Shape();
    coping.RoundRect(-10.0f, kWallTop - 26.0f, 1090.0f, kWallTop + 10.0f, 14.0f, 3.0f);
    pic.Fill(coping,
             Paint::Vertical(kWallTop - 26.0f, Hex(0xffffff), kWallTop + 10.0f, Hex(0xc8d0d8)));
    // The gate on the left: a wooden door in the wall.
    pic.FillRect(kGateX0, kWallTop + 20.0f, kGateX1, kWallBase,
                 Paint::Linear({kGateX0, 0.0f}, Hex(0x3a4a3a), {kGateX1, 0.0f}, Hex(0x5a6a5a))
                     .Textured(0.1f, {6.0f, 100.0f}, 1803u));
    Coverage& slats = pic.Shape();
    for (float x = kGateX0 + 32.0f; x < kGateX1; x += 32.0f) {
        slats.Line({x, kWallTop + 20.0f}, {x, kWallBase}, 3.0f);
    }
    pic.Fill(slats, Hex(0x000000, 0.3f));
    Coverage& latch = pic.Shape();
    latch.Circle({kGateX1 - 26.0f, 650.0f}, 8.0f, 1.2f);
    pic.Fill(latch, Hex(0x1a1a1a));
    Coverage& region = art.Mask().Shape();
    region.Rect(kGateX0 - 10.0f, kWallTop, kGateX1 + 10.0f, kWallBase + 10.0f);
    art.PaintRegion("gate", region);
}

void DrawSnow(Canvas& pic) {
    pic.FillRect(0.0f, kWallBase, 1080.0f, 1920.0f,
                 Paint::Vertical(kWallBase, Hex(0xd8dee6), 1920.0f, Hex(0xf4f6f8))
                     .Textured(0.04f, {90.0f, 40.0f}, 1805u));
    // The wall's soft blue shadow on the snow.
    Coverage& shadow = pic.Shape();
    shadow.Rect(0.0f, kWallBase, 1080.0f, kWallBase + 70.0f, 30.0f);
    pic.Fill(shadow, Hex(0x6a7a9a, 0.3f));
    // Drifts.
    for (const Vec2 d : {Vec2{200.0f, 1500.0f}, Vec2{800.0f, 1700.0f}, Vec2{450.0f, 1250.0f}}) {
        Coverage& drift = pic.Shape();
        drift.Ellipse(d, 260.0f, 40.0f, 40.0f);
        pic.Fill(drift, Hex(0x9aaac0, 0.12f));
    }
}

// The back of the house juts into the yard on the right: a strip of rendered wall with the back
// door, and in front of it a stone step with snow on its tread, a darker riser and a shadow
// under its nosing, so it reads as a step and not as a block of snow.
void DrawBackStep(Canvas& pic) {
    pic.FillRect(1000.0f, 830.0f, 1080.0f, 1920.0f,
                 Paint::Vertical(830.0f, Hex(0xb8ae9e), 1920.0f, Hex(0x8a8274))
                     .Textured(0.08f, {30.0f, 30.0f}, 1807u));
    Coverage& eave = pic.Shape();
    eave.RoundRect(990.0f, 814.0f, 1100.0f, 840.0f, 10.0f, 2.0f);
    pic.Fill(eave, Paint::Vertical(814.0f, Hex(0xffffff), 840.0f, Hex(0xc8d0d8)));
    Coverage& corner = pic.Shape();
    corner.Line({1001.0f, 840.0f}, {1001.0f, 1920.0f}, 3.0f, 1.5f);
    pic.Fill(corner, Hex(0x5a5448, 0.6f));
    Coverage& door = pic.Shape();
    door.Rect(1018.0f, 880.0f, 1090.0f, 1080.0f, 1.5f);
    pic.Fill(door, Paint::Vertical(880.0f, Hex(0x4a3424), 1080.0f, Hex(0x2e2016))
                       .Textured(0.1f, {4.0f, 80.0f}, 1809u));
    Coverage& frame = pic.Shape();
    frame.Line({1014.0f, 876.0f}, {1014.0f, 1082.0f}, 8.0f, 1.2f);
    frame.Line({1014.0f, 876.0f}, {1090.0f, 876.0f}, 8.0f, 1.2f);
    pic.Fill(frame, Hex(0xe0dcd4));
    // Shadow the step casts on the snow in front of it.
    Coverage& shadow = pic.Shape();
    shadow.Rect(872.0f, 1140.0f, 1010.0f, 1162.0f, 8.0f);
    pic.Fill(shadow, Hex(0x5a6a8a, 0.35f));
    // Riser: the stone face under the tread.
    Coverage& riser = pic.Shape();
    riser.Rect(882.0f, 1098.0f, 1004.0f, 1140.0f, 1.5f);
    pic.Fill(riser, Paint::Vertical(1098.0f, Hex(0x7a7670), 1140.0f, Hex(0x5e5a56))
                        .Textured(0.12f, {20.0f, 10.0f}, 1813u));
    // Tread, with the night's snow on it.
    Coverage& tread = pic.Shape();
    tread.RoundRect(876.0f, 1074.0f, 1006.0f, 1102.0f, 6.0f, 1.5f);
    pic.Fill(tread, Paint::Vertical(1074.0f, Hex(0xf6f8fa), 1102.0f, Hex(0xc8d0da)));
    Coverage& nosing = pic.Shape();
    nosing.Line({880.0f, 1102.0f}, {1002.0f, 1102.0f}, 4.0f, 1.5f);
    pic.Fill(nosing, Hex(0x3a3834, 0.6f));
}

// A line of boot prints along the curve a-b-c, `steps` strides long; `a` is the end nearer the
// window, where the prints are largest.
void BootPrints(Coverage& prints, Vec2 a, Vec2 b, Vec2 c, int steps) {
    auto at = [&](float t) { return Bezier(a, b, c, t); };
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const Vec2 p = at(t);
        const Vec2 ahead = at(std::min(1.0f, t + 0.02f)) - at(std::max(0.0f, t - 0.02f));
        const float angle = std::atan2(ahead.y, ahead.x);
        const Vec2 side{-std::sin(angle), std::cos(angle)};
        const float s = 0.8f + 0.2f * t;  // nearer prints are larger
        const Vec2 foot = p + side * ((i % 2 == 0 ? 1.0f : -1.0f) * 14.0f / s);
        prints.Ellipse(foot, 16.0f / s, 9.0f / s, 2.0f, angle);
    }
}

// Boot prints milling round the snowman's foot, over snow scuffed flat where its balls were
// rolled and stacked.
void TrampledPrints(Coverage& prints, Random& random) {
    for (int i = 0; i < 26; ++i) {
        const float a = random.Range(-0.4f, 3.5f);
        const float r = random.Range(0.85f, 1.15f);
        const Vec2 p =
            kSnowmanBase + Vec2{20.0f + std::cos(a) * 200.0f * r, 30.0f + std::sin(a) * 60.0f * r};
        prints.Ellipse(p, 15.0f, 8.5f, 2.0f, a + 1.57f + random.Range(-0.6f, 0.6f));
    }
}

void DrawFootprints(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& trampled = pic.Shape();
    trampled.Ellipse(kSnowmanBase + Vec2{20.0f, 30.0f}, 240.0f, 80.0f, 40.0f);
    pic.Fill(trampled, Paint(Hex(0x8a9ab4, 0.16f)).Textured(0.5f, {24.0f, 12.0f}, 1815u));
    Coverage& prints = pic.Shape();
    BootPrints(prints, kTrailStart, kTrailBend, kTrailEnd, 15);
    BootPrints(prints, kBuilderEnd, kBuilderBend, kBuilderStart, 12);
    BootPrints(prints, kReturnEnd, kReturnBend, kReturnStart, 12);
    TrampledPrints(prints, art.Rng());
    // Half filled by the night's last snow: fainter than the fresh tracks of the fox and the bird.
    prints.Blur(2);
    pic.Fill(prints, Hex(0x7a8aa4, 0.27f));
    Coverage& region = art.Mask().Shape();
    for (const auto& [a, b, c] : {std::array<Vec2, 3>{kBuilderStart, kBuilderBend, kBuilderEnd},
                                  std::array<Vec2, 3>{kReturnStart, kReturnBend, kReturnEnd}}) {
        std::array<Vec2, 9> path{};
        for (std::size_t i = 0; i < path.size(); ++i) {
            path[i] = Bezier(a, b, c, static_cast<float>(i) / static_cast<float>(path.size() - 1));
        }
        region.Polyline(path, 90.0f);
    }
    region.Ellipse(kSnowmanBase + Vec2{20.0f, 30.0f}, 250.0f, 90.0f);
    art.PaintRegion("footprints from the gate", region);
}

// Other tracks that all go somewhere: a fox's single line of paw marks in through the gate and
// off the left edge, the sled's runner lines from the bottom edge to where it stands, and a
// bird's forked prints by the snowman. They are fresher than the footprints, and a shade
// darker.
void DrawOtherTracks(Canvas& pic) {
    Coverage& tracks = pic.Shape();
    const Vec2 gate{(kGateX0 + kGateX1) * 0.5f, kWallBase + 16.0f};
    for (int i = 0; i <= 22; ++i) {
        const float t = static_cast<float>(i) / 22.0f;
        const float u = 1.0f - t;
        const Vec2 p = gate * (u * u) + Vec2{330.0f, 930.0f} * (2.0f * u * t) +
                       Vec2{-20.0f, 1180.0f} * (t * t);
        const float r = 5.0f + 3.0f * t;
        tracks.Ellipse(p + Vec2{(i % 2 == 0 ? 4.0f : -4.0f), 0.0f}, r, r * 0.8f, 1.5f);
    }
    for (const float offset : {-150.0f, 170.0f}) {
        tracks.Curve({720.0f + offset, 1600.0f}, {780.0f + offset * 1.1f, 1760.0f},
                     {900.0f + offset * 1.3f, 1940.0f}, 5.0f, 7.0f, 2.0f);
    }
    for (const Vec2 b : {Vec2{520.0f, 1180.0f}, Vec2{548.0f, 1162.0f}, Vec2{560.0f, 1200.0f},
                         Vec2{590.0f, 1178.0f}, Vec2{600.0f, 1214.0f}}) {
        for (const float a : {-0.5f, 0.0f, 0.5f}) {
            tracks.Line(b, b + Vec2{std::sin(a) * 12.0f, -std::cos(a) * 12.0f}, 2.5f, 1.0f);
        }
    }
    tracks.Blur(1);
    pic.Fill(tracks, Hex(0x6a7a98, 0.4f));
}

void DrawSnowman(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 base = kSnowmanBase;
    Coverage& shadow = pic.Shape();
    shadow.Ellipse(base + Vec2{40.0f, 10.0f}, 170.0f, 34.0f, 24.0f);
    pic.Fill(shadow, Hex(0x6a7a9a, 0.35f));
    for (const auto& [centre, r] :
         std::array<std::pair<Vec2, float>, 3>{{{base - Vec2{0.0f, 110.0f}, 120.0f},
                                                {base - Vec2{0.0f, 290.0f}, 86.0f},
                                                {base - Vec2{0.0f, 420.0f}, 60.0f}}}) {
        Coverage& ball = pic.Shape();
        ball.Circle(centre, r, 2.0f);
        pic.Fill(ball, Paint::Radial(centre - Vec2{r * 0.4f, r * 0.4f}, r * 1.5f, Hex(0xffffff),
                                     Hex(0xa8b4c8)));
    }
    const Vec2 head = base - Vec2{0.0f, 420.0f};
    Coverage& eyes = pic.Shape();
    eyes.Circle(head + Vec2{-20.0f, -10.0f}, 7.0f, 1.2f);
    eyes.Circle(head + Vec2{20.0f, -10.0f}, 7.0f, 1.2f);
    pic.Fill(eyes, Hex(0x1a1a1a));
    Coverage& nose = pic.Shape();
    nose.Taper(head + Vec2{0.0f, 6.0f}, head + Vec2{50.0f, 16.0f}, 14.0f, 2.0f, 1.2f);
    pic.Fill(nose, Hex(0xe07020));
    Coverage& scarf = pic.Shape();
    scarf.RoundRect(head.x - 66.0f, head.y + 44.0f, head.x + 66.0f, head.y + 70.0f, 10.0f, 2.0f);
    scarf.Taper(head + Vec2{40.0f, 60.0f}, head + Vec2{60.0f, 150.0f}, 24.0f, 20.0f, 2.0f);
    pic.Fill(scarf, Paint::Linear(head - Vec2{66.0f, 0.0f}, Hex(0xc02a2a), head + Vec2{66.0f, 0.0f},
                                  Hex(0x7a1a1a)));
    Coverage& arms = pic.Shape();
    arms.Line(base - Vec2{70.0f, 300.0f}, base - Vec2{190.0f, 380.0f}, 6.0f, 1.5f);
    arms.Line(base - Vec2{-70.0f, 300.0f}, base - Vec2{-180.0f, 360.0f}, 6.0f, 1.5f);
    pic.Fill(arms, Hex(0x3a2a1a));
    Coverage& region = art.Mask().Shape();
    region.Rect(base.x - 200.0f, base.y - 490.0f, base.x + 200.0f, base.y + 30.0f);
    art.PaintRegion("snowman", region);
}

void DrawSled(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 at{720.0f, 1560.0f};
    Coverage& shadow = pic.Shape();
    shadow.Ellipse(at + Vec2{0.0f, 40.0f}, 200.0f, 26.0f, 20.0f);
    pic.Fill(shadow, Hex(0x6a7a9a, 0.35f));
    Coverage& deck = pic.Shape();
    deck.RoundRect(at.x - 170.0f, at.y - 40.0f, at.x + 170.0f, at.y + 10.0f, 10.0f, 2.0f);
    pic.Fill(deck, Paint::Vertical(at.y - 40.0f, Hex(0xc87a3a), at.y + 10.0f, Hex(0x7a4218))
                       .Textured(0.12f, {60.0f, 6.0f}, 1811u));
    Coverage& runners = pic.Shape();
    runners.Curve(at + Vec2{-190.0f, 10.0f}, at + Vec2{-220.0f, 40.0f}, at + Vec2{-150.0f, 40.0f},
                  8.0f, 8.0f, 1.5f);
    runners.Line(at + Vec2{-150.0f, 40.0f}, at + Vec2{180.0f, 40.0f}, 8.0f, 1.5f);
    pic.Fill(runners, Hex(0x3a3a40));
    Coverage& region = art.Mask().Shape();
    region.Rect(at.x - 230.0f, at.y - 60.0f, at.x + 200.0f, at.y + 70.0f);
    art.PaintRegion("sled", region);
}

}  // namespace

void SnowyYard(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawSky(pic, art);
    DrawWall(art);
    DrawSnow(pic);
    DrawOtherTracks(pic);
    DrawBackStep(pic);
    DrawFootprints(art);
    DrawSnowman(art);
    DrawSled(art);
    // Flakes still falling.
    Coverage& flakes = pic.Shape();
    Random& random = art.Rng();
    for (int i = 0; i < 160; ++i) {
        flakes.Circle({random.Range(0.0f, 1080.0f), random.Range(0.0f, 1920.0f)},
                      random.Range(2.0f, 5.0f), 2.0f);
    }
    pic.Fill(flakes, Hex(0xffffff, 0.7f));
    kit::Finish(pic, art.Seed(), Hex(0xc8d0d8), 0.05f, 0.0f, 0.45f);

    // The whole trail, from the step to where it stops at the wall.
    Coverage& answer = art.Mask().Shape();
    std::array<Vec2, 21> path{};
    for (std::size_t i = 0; i < path.size(); ++i) {
        path[i] = TrailAt(static_cast<float>(i) / static_cast<float>(path.size() - 1));
    }
    answer.Polyline(path, 110.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
