// A concrete basement under one bare bulb: wooden stairs down, a boiler and shelves of jars.
// Grey fingertips poke up through the slots of the floor drain.
#include <algorithm>
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kFloorY = 950.0f;
// The room stands this much higher in the picture than a level view would put it: the viewer
// looks down the floor toward the drain.
constexpr float kLift = 400.0f;
constexpr Vec2 kBulb{700.0f, 300.0f};
constexpr Vec2 kDrain{660.0f, 1050.0f};
constexpr float kDrainRx = 112.0f;
constexpr float kDrainRy = 40.0f;

void DrawShell(Canvas& pic) {
    pic.FillRect(0.0f, 0.0f, 1080.0f, kFloorY,
                 Paint::Vertical(0.0f, Hex(0x1a1c1a), kFloorY, Hex(0x3a3c36))
                     .Textured(0.18f, {24.0f, 24.0f}, 901u));
    // Seams of the poured concrete.
    for (float y = 180.0f; y < kFloorY; y += 260.0f) {
        pic.FillRect(0.0f, y, 1080.0f, y + 3.0f, Hex(0x0a0b0a, 0.5f));
    }
    pic.FillRect(0.0f, 0.0f, 1080.0f, kFloorY,
                 Paint(Hex(0x2a2418, 0.5f)).Textured(1.0f, {200.0f, 340.0f}, 903u),
                 Blend::Multiply);
    pic.FillRect(0.0f, kFloorY, 1080.0f, 1920.0f,
                 Paint::Vertical(kFloorY, Hex(0x1e1e1c), 1920.0f, Hex(0x34342e))
                     .Textured(0.2f, {40.0f, 14.0f}, 905u));
    // Joints between the floor slabs, farther apart toward the viewer.
    float joint = kFloorY + 60.0f;
    float gap = 70.0f;
    while (joint < 1920.0f) {
        pic.FillRect(0.0f, joint, 1080.0f, joint + std::max(2.0f, gap * 0.025f),
                     Hex(0x0a0a08, 0.55f));
        joint += gap;
        gap *= 1.35f;
    }
    Coverage& lines = pic.Shape();
    for (float x = -600.0f; x <= 1680.0f; x += 380.0f) {
        lines.Line({540.0f + (x - 540.0f) * 0.35f, kFloorY}, {x, 1920.0f}, 3.0f);
    }
    pic.Fill(lines, Hex(0x0a0a08, 0.45f));
    // Joists across the ceiling.
    for (float x = -40.0f; x < 1080.0f; x += 190.0f) {
        pic.FillRect(x, 0.0f, x + 60.0f, 120.0f,
                     Paint::Vertical(0.0f, Hex(0x0a0806), 120.0f, Hex(0x2a1e14)));
    }
    pic.FillRect(0.0f, 110.0f, 1080.0f, 130.0f, Hex(0x140e0a));
}

void DrawBulb(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.DrawLine({kBulb.x, 120.0f}, kBulb + Vec2{0.0f, -36.0f}, 3.0f, Hex(0x050505));
    pic.Glow(kBulb, 1250.0f, Hex(0x5a4a2a), 0.55f);
    pic.Glow(kBulb, 140.0f, Hex(0xffe0a0), 0.6f);
    Coverage& glass = pic.Shape();
    glass.Ellipse(kBulb, 22.0f, 28.0f);
    pic.Fill(glass, Paint::Radial(kBulb, 30.0f, Hex(0xfffff0), Hex(0xd0a060)));
    // The pool of light under the bulb.
    Coverage& pool = pic.Shape();
    pool.Ellipse({kBulb.x, kDrain.y + 60.0f}, 460.0f, 150.0f, 220.0f);
    pic.Fill(pool, Hex(0x6a5a3a, 0.25f), Blend::Add);
    Coverage& region = art.Mask().Shape();
    region.Rect(kBulb.x - 70.0f, 200.0f, kBulb.x + 70.0f, kBulb.y + 60.0f);
    art.PaintRegion("light bulb", region);
}

void DrawStairs(StageArt& art) {
    Canvas& pic = art.Picture();
    // A side view of the flight coming down along the left wall: each step a lit tread with a
    // worn nosing over a shadowed riser, the open underside dark behind the stringer.
    constexpr float kTop = 560.0f - kLift;
    constexpr int kCount = 9;
    constexpr float kRun = 36.0f;
    constexpr float kRise = 88.0f;
    std::array<Vec2, 22> profile{};
    std::size_t n = 0;
    profile[n++] = {0.0f, kTop};
    for (int i = 0; i < kCount; ++i) {
        const auto fi = static_cast<float>(i);
        profile[n++] = {40.0f + kRun * fi, kTop + kRise * fi};
        profile[n++] = {40.0f + kRun * fi, kTop + kRise * (fi + 1.0f)};
    }
    profile[n++] = {360.0f, kFloorY + 10.0f};
    profile[n++] = {0.0f, kFloorY + 10.0f};
    profile[n++] = {0.0f, kTop};
    Coverage& steps = pic.Shape();
    steps.Polygon(std::span<const Vec2>(profile.data(), n), 1.5f);
    pic.Fill(steps, Paint::Linear({0.0f, kTop}, Hex(0x0c0806), {300.0f, kFloorY}, Hex(0x18120c)));
    for (int i = 0; i < kCount; ++i) {
        const auto fi = static_cast<float>(i);
        const float x = 40.0f + kRun * fi;
        const float y = kTop + kRise * fi;
        // The riser, lit a little from the bulb on its right.
        Coverage& riser = pic.Shape();
        riser.Rect(x - 120.0f, y + 10.0f, x, y + kRise);
        pic.Fill(riser, Paint::Linear({x - 120.0f, 0.0f}, Hex(0x140e0a), {x, 0.0f}, Hex(0x3a2a1a))
                            .Textured(0.3f, {60.0f, 4.0f}, 907u + static_cast<std::uint32_t>(i)));
        // The tread seen edge-on, with its rounded nosing catching the light.
        Coverage& tread = pic.Shape();
        tread.RoundRect(x - 130.0f, y - 4.0f, x + 8.0f, y + 12.0f, 5.0f);
        pic.Fill(tread, Paint::Vertical(y - 4.0f, Hex(0x7a5a38), y + 12.0f, Hex(0x3a2818)));
        Coverage& shadow = pic.Shape();
        shadow.Rect(x - 120.0f, y + 12.0f, x, y + 26.0f, 6.0f);
        pic.Fill(shadow, Hex(0x000000, 0.45f));
    }
    pic.Glow({300.0f, kFloorY - 200.0f}, 320.0f, Hex(0x3a2a18), 0.2f);
    Coverage& stringer = pic.Shape();
    stringer.Line({0.0f, kTop + 40.0f}, {370.0f, kFloorY}, 34.0f);
    stringer.Line({20.0f, 380.0f - kLift}, {390.0f, 1130.0f - kLift}, 10.0f);  // handrail
    for (int i = 0; i < 5; ++i) {
        const float t = static_cast<float>(i) / 4.0f;
        const Vec2 top = Lerp({20.0f, 380.0f - kLift}, {390.0f, 1130.0f - kLift}, t);
        stringer.Line(top, top + Vec2{0.0f, 230.0f}, 8.0f);
    }
    pic.Fill(stringer,
             Paint::Linear({0.0f, kTop}, Hex(0x0a0604), {370.0f, kFloorY}, Hex(0x2a1c10)));
    Coverage& region = art.Mask().Shape();
    region.Polygon(std::span<const Vec2>(profile.data(), n));
    region.Line({20.0f, 380.0f - kLift}, {390.0f, 1130.0f - kLift}, 40.0f);
    art.PaintRegion("stairs", region);
}

void DrawBoiler(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x0 = 400.0f;
    const float x1 = 600.0f;
    Coverage& pipes = pic.Shape();
    pipes.Line({440.0f, 0.0f}, {440.0f, 400.0f}, 26.0f);
    pipes.Line({560.0f, 130.0f}, {560.0f, 400.0f}, 20.0f);
    pipes.Line({560.0f, 200.0f}, {1080.0f, 200.0f}, 20.0f);
    pic.Fill(pipes, Paint::Linear({420.0f, 0.0f}, Hex(0x4a4a40), {580.0f, 0.0f}, Hex(0x141410)));
    Coverage& tank = pic.Shape();
    tank.RoundRect(x0, 760.0f - kLift, x1, 1380.0f - kLift, 60.0f);
    pic.Fill(tank, Paint::Linear({x0, 0.0f}, Hex(0x1a1e1a), {x1, 0.0f}, Hex(0x3e4238))
                       .Textured(0.2f, {20.0f, 60.0f}, 909u));
    pic.FillRect(x0 + 60.0f, 1180.0f - kLift, x1 - 60.0f, 1240.0f - kLift, Hex(0x0a0a08));
    pic.Glow({500.0f, 1210.0f - kLift}, 60.0f, Hex(0xa03010),
             0.5f);  // pilot light behind its grille
    pic.FillRect(x0, 1000.0f - kLift, x1, 1012.0f - kLift, Hex(0x1a1a16));
    Coverage& region = art.Mask().Shape();
    region.RoundRect(x0, 760.0f - kLift, x1, 1380.0f - kLift, 40.0f);
    art.PaintRegion("boiler", region);
}

void DrawShelves(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x0 = 760.0f;
    const float x1 = 1060.0f;
    Coverage& frame = pic.Shape();
    frame.Rect(x0, 640.0f - kLift, x0 + 12.0f, 1390.0f - kLift);
    frame.Rect(x1 - 12.0f, 640.0f - kLift, x1, 1390.0f - kLift);
    for (int i = 0; i < 4; ++i) {
        const float y = 760.0f - kLift + 190.0f * static_cast<float>(i);
        frame.Rect(x0, y, x1, y + 10.0f);
    }
    pic.Fill(frame, Hex(0x2a2a26));
    Random& random = art.Rng();
    const std::array<Colour, 5> murk{Hex(0x4a5a2a), Hex(0x6a3a1a), Hex(0x3a2a3a), Hex(0x5a5a4a),
                                     Hex(0x6a1a1a)};
    for (int i = 0; i < 4; ++i) {
        const float shelf = 760.0f - kLift + 190.0f * static_cast<float>(i);
        for (float x = x0 + 26.0f; x < x1 - 50.0f; x += random.Range(52.0f, 70.0f)) {
            const float h = random.Range(70.0f, 120.0f);
            const float w = random.Range(34.0f, 48.0f);
            const Colour c = murk[static_cast<std::size_t>(random.RangeInt(0, 4))];
            Coverage& jar = pic.Shape();
            jar.RoundRect(x, shelf - h, x + w, shelf, 8.0f);
            pic.Fill(jar, Paint::Linear({x, 0.0f}, Shade(c, 0.9f), {x + w, 0.0f}, Shade(c, 0.3f)));
            pic.FillRect(x + 2.0f, shelf - h - 10.0f, x + w - 2.0f, shelf - h + 2.0f,
                         Hex(0x3a3426));
            pic.FillRect(x + 6.0f, shelf - h + 8.0f, x + 10.0f, shelf - 10.0f,
                         Hex(0xffffff, 0.12f));
        }
    }
    Coverage& region = art.Mask().Shape();
    region.Rect(x0 - 10.0f, 600.0f - kLift, x1 + 10.0f, 1390.0f - kLift);
    art.PaintRegion("shelves", region);
}

void DrawDrain(Canvas& pic) {
    Coverage& puddle = pic.Shape();
    puddle.Ellipse(kDrain + Vec2{20.0f, 10.0f}, 260.0f, 70.0f, 40.0f);
    pic.Fill(puddle, Hex(0x0a0a0a, 0.5f));
    pic.Glow(kDrain + Vec2{-30.0f, 20.0f}, 110.0f, Hex(0x6a5a3a), 0.25f);
    Coverage& rim = pic.Shape();
    rim.Ellipse(kDrain, kDrainRx + 14.0f, kDrainRy + 6.0f, 2.0f);
    pic.Fill(rim, Hex(0x3a3a34));
    Coverage& hole = pic.Shape();
    hole.Ellipse(kDrain, kDrainRx, kDrainRy, 2.0f);
    pic.Fill(hole, Hex(0x030303));
    // Fingertips come up between the bars of the grate.
    const std::array<float, 4> tips{-46.0f, -14.0f, 18.0f, 48.0f};
    const std::array<float, 4> reach{40.0f, 54.0f, 50.0f, 36.0f};
    for (std::size_t i = 0; i < tips.size(); ++i) {
        const Vec2 base = kDrain + Vec2{tips[i], 8.0f};
        Coverage& finger = pic.Shape();
        finger.Taper(base, base + Vec2{static_cast<float>(i) * 2.0f - 3.0f, -reach[i]}, 19.0f,
                     15.0f);
        pic.Fill(finger, Paint::Vertical(base.y - reach[i], Hex(0x8a8c86), base.y, Hex(0x2a2a28)));
        Coverage& nail = pic.Shape();
        nail.Ellipse(base + Vec2{static_cast<float>(i) * 2.0f - 3.0f, -reach[i] + 5.0f}, 5.0f,
                     6.0f);
        pic.Fill(nail, Hex(0x2a2420, 0.8f));
    }
    Coverage& bars = pic.Shape();
    for (float dx = -96.0f; dx <= 96.0f; dx += 32.0f) {
        bars.Line(kDrain + Vec2{dx, -30.0f}, kDrain + Vec2{dx, 30.0f}, 12.0f);
    }
    bars.Line(kDrain + Vec2{-kDrainRx, 0.0f}, kDrain + Vec2{kDrainRx, 0.0f}, 8.0f);
    Coverage inside(pic.Width(), pic.Height());
    inside.Ellipse(kDrain, kDrainRx + 2.0f, kDrainRy + 2.0f);
    bars.Intersect(inside);
    pic.Fill(bars, Hex(0x4a4a42));
}

}  // namespace

void Basement(StageArt& art) {
    DrawShell(art.Picture());
    DrawBulb(art);
    DrawBoiler(art);
    DrawShelves(art);
    DrawStairs(art);
    DrawDrain(art.Picture());
    kit::Finish(art.Picture(), art.Seed(), Hex(0x5a5a50), 0.05f, 0.14f, 0.9f);

    Coverage& answer = art.Mask().Shape();
    answer.Ellipse(kDrain + Vec2{0.0f, -10.0f}, kDrainRx + 40.0f, 78.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
