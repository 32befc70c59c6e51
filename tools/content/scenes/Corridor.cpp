// A long hotel corridor with doors on both sides and failing ceiling lights. A trail of small
// bloody handprints runs along the right wall between two doors.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr kit::RoomView kView{{540.0f, 800.0f}};
constexpr float kFar = 5.0f;

struct DoorSpan {
    float x;  // 0 = left wall, 1 = right wall
    float z0;
    float z1;
};

constexpr std::array<DoorSpan, 6> kDoors{{{0.0f, 1.25f, 1.7f},
                                          {0.0f, 2.3f, 2.7f},
                                          {0.0f, 3.3f, 3.6f},
                                          {1.0f, 1.12f, 1.42f},
                                          {1.0f, 2.5f, 2.9f},
                                          {1.0f, 3.6f, 3.9f}}};

void DrawShell(Canvas& pic) {
    const Vec2 a = kView.At(0, 1, 1), b = kView.At(1, 1, 1), c = kView.At(1, 1, kFar),
               d = kView.At(0, 1, kFar);
    Coverage& ceiling = pic.Shape();
    kit::Quad(ceiling, a, b, c, d);
    pic.Fill(ceiling, Paint::Vertical(0.0f, Hex(0x1a1a18), c.y, Hex(0x0c0c0b))
                          .Textured(0.15f, {60.0f, 30.0f}, 101u));
    for (const float side : {0.0f, 1.0f}) {
        Coverage& wall = pic.Shape();
        kit::Quad(wall, kView.At(side, 0, 1), kView.At(side, 1, 1), kView.At(side, 1, kFar),
                  kView.At(side, 0, kFar));
        const float nearX = side * 1080.0f;
        const float farX = kView.At(side, 0, kFar).x;
        pic.Fill(wall, Paint::Linear({nearX, 0.0f}, Hex(0x3b3826), {farX, 0.0f}, Hex(0x0e0e0a))
                           .Textured(0.12f, {40.0f, 90.0f}, side < 0.5f ? 103u : 104u));
        // Wallpaper stripes and the dado rail, both receding.
        for (float z = 1.0f; z < kFar; z += 0.11f) {
            Coverage& stripe = pic.Shape();
            stripe.Line(kView.At(side, 0.3f, z), kView.At(side, 1.0f, z), 5.0f / z);
            pic.Fill(stripe, Hex(0x000000, 0.22f));
        }
        Coverage& dado = pic.Shape();
        kit::Quad(dado, kView.At(side, 0, 1), kView.At(side, 0.3f, 1), kView.At(side, 0.3f, kFar),
                  kView.At(side, 0, kFar));
        pic.Fill(dado, Paint::Linear({nearX, 0.0f}, Hex(0x2a1c12), {farX, 0.0f}, Hex(0x090604))
                           .Textured(0.2f, {8.0f, 60.0f}, 105u));
        Coverage& rail = pic.Shape();
        rail.Line(kView.At(side, 0.3f, 1), kView.At(side, 0.3f, kFar), 8.0f);
        pic.Fill(rail, Hex(0x3a2a1a));
    }
    Coverage& floor = pic.Shape();
    kit::Quad(floor, kView.At(0, 0, 1), kView.At(1, 0, 1), kView.At(1, 0, kFar),
              kView.At(0, 0, kFar));
    pic.Fill(floor, Paint::Vertical(kView.At(0, 0, kFar).y, Hex(0x0a0908), 1920.0f, Hex(0x201810))
                        .Textured(0.2f, {30.0f, 30.0f}, 107u));
    Coverage& runner = pic.Shape();
    kit::Quad(runner, kView.At(0.28f, 0, 1), kView.At(0.72f, 0, 1), kView.At(0.72f, 0, kFar),
              kView.At(0.28f, 0, kFar));
    pic.Fill(runner, Paint::Vertical(kView.At(0, 0, kFar).y, Hex(0x12050a), 1920.0f, Hex(0x3a0d14))
                         .Textured(0.3f, {14.0f, 14.0f}, 109u));
}

void DrawFarEnd(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& wall = pic.Shape();
    wall.Rect(kView.At(0, 0, kFar).x, kView.At(0, 1, kFar).y, kView.At(1, 0, kFar).x,
              kView.At(0, 0, kFar).y);
    pic.Fill(wall, Hex(0x0b0b09));
    const Vec2 d0 = kView.At(0.38f, 0.68f, kFar);
    const Vec2 d1 = kView.At(0.62f, 0.0f, kFar);
    pic.Glow({(d0.x + d1.x) * 0.5f, d1.y - 60.0f}, 260.0f, Hex(0x4a1a10), 0.35f);
    Coverage& doorway = pic.Shape();
    doorway.Rect(d0.x, d0.y, d1.x, d1.y);
    pic.Fill(doorway, Paint::Vertical(d0.y, Hex(0x1a0806), d1.y, Hex(0x4a1e10)));
    Coverage& region = art.Mask().Shape();
    region.Rect(d0.x - 10.0f, d0.y - 10.0f, d1.x + 10.0f, d1.y + 4.0f);
    art.PaintRegion("far doorway", region);
}

void DrawDoors(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& region = art.Mask().Shape();
    for (const DoorSpan& door : kDoors) {
        const float x = door.x;
        Coverage& frame = pic.Shape();
        kit::Quad(frame, kView.At(x, 0, door.z0 - 0.04f), kView.At(x, 0.66f, door.z0 - 0.04f),
                  kView.At(x, 0.66f, door.z1 + 0.04f), kView.At(x, 0, door.z1 + 0.04f));
        pic.Fill(frame, Hex(0x2c2016));
        Coverage& leaf = pic.Shape();
        kit::Quad(leaf, kView.At(x, 0, door.z0), kView.At(x, 0.62f, door.z0),
                  kView.At(x, 0.62f, door.z1), kView.At(x, 0, door.z1));
        const float shade = 1.0f / door.z0;
        pic.Fill(leaf, Paint::Vertical(kView.At(x, 0.62f, door.z0).y, Shade(Hex(0x2a150c), shade),
                                       kView.At(x, 0, door.z0).y, Shade(Hex(0x3e2212), shade))
                           .Textured(0.25f, {6.0f, 50.0f}, 111u));
        // Two recessed panels and a brass knob.
        for (const auto& [u0, u1] : {std::array<float, 2>{0.08f, 0.28f}, {0.34f, 0.56f}}) {
            const float za = door.z0 + (door.z1 - door.z0) * 0.2f;
            const float zb = door.z0 + (door.z1 - door.z0) * 0.8f;
            Coverage& panel = pic.Shape();
            kit::Quad(panel, kView.At(x, u0, za), kView.At(x, u1, za), kView.At(x, u1, zb),
                      kView.At(x, u0, zb));
            pic.Fill(panel, Hex(0x000000, 0.3f));
        }
        const float knobZ = x < 0.5f ? door.z1 - 0.06f : door.z0 + 0.06f;
        Coverage& knob = pic.Shape();
        knob.Circle(kView.At(x, 0.3f, knobZ), 9.0f / knobZ);
        pic.Fill(knob, Hex(0x8a6a30));
        kit::Quad(region, kView.At(x, 0, door.z0 - 0.04f), kView.At(x, 0.66f, door.z0 - 0.04f),
                  kView.At(x, 0.66f, door.z1 + 0.04f), kView.At(x, 0, door.z1 + 0.04f));
    }
    // The nearest door on the left stands a crack open onto darkness.
    Coverage& crack = pic.Shape();
    crack.Line(kView.At(0, 0.0f, 1.69f), kView.At(0, 0.62f, 1.69f), 7.0f);
    pic.Fill(crack, Hex(0x000000, 0.9f));
    art.PaintRegion("door", region);
}

void DrawLights(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& region = art.Mask().Shape();
    constexpr std::array<float, 3> kDepths{1.45f, 2.45f, 3.7f};
    constexpr std::array<float, 3> kPower{0.55f, 0.12f, 0.4f};  // the middle one is failing
    for (std::size_t i = 0; i < kDepths.size(); ++i) {
        const float z = kDepths[i];
        pic.Glow(kView.At(0.5f, 0.9f, z), 700.0f / z, Hex(0x6a6a48), kPower[i]);
        Coverage& pool = pic.Shape();
        pool.Ellipse(kView.At(0.5f, 0.0f, z + 0.1f), 420.0f / z, 110.0f / z, 220.0f / z);
        pic.Fill(pool, Hex(0x5a5038, kPower[i] * 0.6f), Blend::Add);
        Coverage& tube = pic.Shape();
        kit::Quad(tube, kView.At(0.4f, 1, z), kView.At(0.6f, 1, z), kView.At(0.6f, 1, z + 0.2f),
                  kView.At(0.4f, 1, z + 0.2f), 2.0f);
        pic.Fill(tube, Mix(Hex(0x303028), Hex(0xf0f0d0), kPower[i] * 1.6f));
        kit::Quad(region, kView.At(0.36f, 1, z - 0.05f), kView.At(0.64f, 1, z - 0.05f),
                  kView.At(0.64f, 0.96f, z + 0.25f), kView.At(0.36f, 0.96f, z + 0.25f));
    }
    art.PaintRegion("ceiling lamp", region);
}

struct Print {
    float up;
    float z;
    float angle;
};
constexpr std::array<Print, 4> kPrints{
    {{0.42f, 1.65f, -1.75f}, {0.5f, 1.8f, -1.35f}, {0.44f, 1.97f, -1.8f}, {0.52f, 2.15f, -1.4f}}};

void PrintShape(Coverage& shape, const Print& p) {
    kit::Hand(shape, kView.At(1.0f, p.up, p.z), p.angle, 68.0f / p.z, 1.2f);
}

void DripShape(Coverage& shape, const Print& p) {
    const Vec2 from = kView.At(1.0f, p.up, p.z);
    shape.Taper(from, from + Vec2{0.0f, 70.0f / p.z}, 5.0f / p.z, 2.0f / p.z);
}

void DrawHandprints(StageArt& art) {
    Canvas& pic = art.Picture();
    for (const Print& p : kPrints) {
        Coverage& hand = pic.Shape();
        PrintShape(hand, p);
        pic.Fill(hand, Paint(Hex(0x3a0606, 0.75f)).Textured(0.5f, {5.0f, 5.0f}, 113u));
        Coverage& drip = pic.Shape();
        DripShape(drip, p);
        pic.Fill(drip, Hex(0x3a0404, 0.7f));
    }
}

}  // namespace

void Corridor(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawShell(pic);
    DrawFarEnd(art);
    DrawDoors(art);
    DrawHandprints(art);
    DrawLights(art);
    // Haze gathers down the corridor.
    pic.Glow({540.0f, 880.0f}, 520.0f, Hex(0x30302a), 0.35f);
    kit::Finish(pic, art.Seed(), Hex(0x5a5a50), 0.03f, 0.12f, 0.85f);

    // The trail: the stretch of wall the prints run along, and every print and drip whole
    // with a margin for a finger at its edge.
    Coverage& answer = art.Mask().Shape();
    for (const Print& p : kPrints) {
        PrintShape(answer, p);
        DripShape(answer, p);
    }
    answer.Grow(14);
    answer.Rect(760.0f, 820.0f, 905.0f, 1030.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
