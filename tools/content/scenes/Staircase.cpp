// A straight flight of stairs up to a moonlit landing, seen from the foot of the stairs. On
// the left wall the shadow of someone climbing moves up the steps, with no one there.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr kit::RoomView kView{{540.0f, 820.0f}};
constexpr int kSteps = 14;
constexpr float kStepDepth = 0.32f;
constexpr float kStepRise = 0.075f;
constexpr float kCeiling = 1.7f;  // the stairwell rises well above the picture's top
constexpr float kLandingFar = 7.0f;
constexpr float kRail = 0.8f;  // across the room, where the banister stands

float StepZ(int k) {
    return 1.0f + kStepDepth * static_cast<float>(k);
}
float StepUp(int k) {
    return kStepRise * static_cast<float>(k);
}

void DrawRoom(StageArt& art) {
    Canvas& pic = art.Picture();
    const float top = StepUp(kSteps);
    Coverage& ceiling = pic.Shape();
    kit::Quad(ceiling, kView.At(0, kCeiling, 1), kView.At(1, kCeiling, 1),
              kView.At(1, kCeiling, kLandingFar), kView.At(0, kCeiling, kLandingFar));
    pic.Fill(ceiling, Hex(0x0a0a0c));
    for (const float side : {0.0f, 1.0f}) {
        Coverage& wall = pic.Shape();
        kit::Quad(wall, kView.At(side, 0, 1), kView.At(side, kCeiling, 1),
                  kView.At(side, kCeiling, kLandingFar), kView.At(side, 0, kLandingFar));
        pic.Fill(wall, Paint::Linear({side * 1080.0f, 0.0f}, Hex(0x2e2a30),
                                     {kView.At(side, 0, kLandingFar).x, 0.0f}, Hex(0x0c0a0e))
                           .Textured(0.12f, {50.0f, 120.0f}, side < 0.5f ? 601u : 602u));
    }
    // The back wall of the landing, with its window.
    Coverage& back = pic.Shape();
    back.Rect(kView.At(0, 0, kLandingFar).x, kView.At(0, kCeiling, kLandingFar).y,
              kView.At(1, 0, kLandingFar).x, kView.At(0, top, kLandingFar).y);
    pic.Fill(back, Hex(0x121016));
    const Vec2 w0 = kView.At(0.3f, top + 0.5f, kLandingFar);
    const Vec2 w1 = kView.At(0.7f, top + 0.12f, kLandingFar);
    pic.Glow({(w0.x + w1.x) * 0.5f, (w0.y + w1.y) * 0.5f}, 420.0f, Hex(0x2a3a58), 0.5f);
    pic.FillRect(w0.x, w0.y, w1.x, w1.y, Paint::Vertical(w0.y, Hex(0x3a4a68), w1.y, Hex(0x1a2438)));
    pic.FillRect((w0.x + w1.x) * 0.5f - 2.0f, w0.y, (w0.x + w1.x) * 0.5f + 2.0f, w1.y,
                 Hex(0x0a0a0c));
    pic.FillRect(w0.x, (w0.y + w1.y) * 0.5f - 2.0f, w1.x, (w0.y + w1.y) * 0.5f + 2.0f,
                 Hex(0x0a0a0c));
    Coverage& region = art.Mask().Shape();
    region.Rect(w0.x - 30.0f, w0.y - 30.0f, w1.x + 30.0f, w1.y + 30.0f);
    art.PaintRegion("landing window", region);
}

// The flight as a tap sees it: every step's riser and tread, from the left wall to the rail.
void StairsShape(Coverage& shape) {
    for (int k = kSteps - 1; k >= 0; --k) {
        kit::Quad(shape, kView.At(0, StepUp(k), StepZ(k)), kView.At(kRail, StepUp(k), StepZ(k)),
                  kView.At(kRail, StepUp(k + 1), StepZ(k + 1)),
                  kView.At(0, StepUp(k + 1), StepZ(k + 1)));
    }
}

void DrawStairs(StageArt& art) {
    Canvas& pic = art.Picture();
    // Far steps first, so nearer ones cover them.
    for (int k = kSteps - 1; k >= 0; --k) {
        const float z = StepZ(k);
        const float zNext = StepZ(k + 1);
        const float up = StepUp(k);
        const float rise = StepUp(k + 1);
        const float light = 0.45f + 0.55f / z;
        Coverage& tread = pic.Shape();
        kit::Quad(tread, kView.At(0, rise, z), kView.At(kRail, rise, z),
                  kView.At(kRail, rise, zNext), kView.At(0, rise, zNext));
        pic.Fill(tread, Paint(Shade(Hex(0x3a2818), light)).Textured(0.2f, {80.0f, 4.0f}, 603u));
        Coverage& riser = pic.Shape();
        kit::Quad(riser, kView.At(0, up, z), kView.At(kRail, up, z), kView.At(kRail, rise, z),
                  kView.At(0, rise, z));
        pic.Fill(riser, Shade(Hex(0x1a120c), light));
        // The runner carpet down the middle of the flight.
        Coverage& carpet = pic.Shape();
        kit::Quad(carpet, kView.At(0.2f, rise, z), kView.At(0.6f, rise, z),
                  kView.At(0.6f, rise, zNext), kView.At(0.2f, rise, zNext));
        kit::Quad(carpet, kView.At(0.2f, up, z), kView.At(0.6f, up, z), kView.At(0.6f, rise, z),
                  kView.At(0.2f, rise, z));
        pic.Fill(carpet, Paint(Shade(Hex(0x3a0c10), light)).Textured(0.25f, {10.0f, 10.0f}, 605u));
        Coverage& nosing = pic.Shape();
        nosing.Line(kView.At(0, rise, z), kView.At(kRail, rise, z), 4.0f / z);
        pic.Fill(nosing, Hex(0x6a5040, 0.4f));
    }
    Coverage& region = art.Mask().Shape();
    StairsShape(region);
    art.PaintRegion("stairs", region);
}

void DrawBanister(StageArt& art) {
    Canvas& pic = art.Picture();
    constexpr float kHeight = 0.32f;
    Coverage& rail = pic.Shape();
    for (int k = 0; k < kSteps; ++k) {
        const float z = StepZ(k) + kStepDepth * 0.5f;
        const float up = StepUp(k + 1);
        rail.Line(kView.At(kRail, up, z), kView.At(kRail, up + kHeight, z), 16.0f / z);
    }
    rail.Line(kView.At(kRail, kHeight + StepUp(1), 1.1f),
              kView.At(kRail, kHeight + StepUp(kSteps), StepZ(kSteps)), 22.0f);
    // The newel post at the foot of the stairs.
    rail.Rect(kView.At(kRail, 0, 1.02f).x - 36.0f, kView.At(kRail, 0.42f, 1.02f).y,
              kView.At(kRail, 0, 1.02f).x + 36.0f, 1920.0f);
    rail.Circle({kView.At(kRail, 0, 1.02f).x, kView.At(kRail, 0.44f, 1.02f).y}, 44.0f);
    pic.Fill(rail, Paint::Linear({700.0f, 0.0f}, Hex(0x3a2414), {1000.0f, 0.0f}, Hex(0x120a06))
                       .Textured(0.2f, {6.0f, 50.0f}, 607u));
    Coverage& region = art.Mask().Shape();
    kit::Quad(region, kView.At(kRail, 0, 1.0f) + Vec2{-50.0f, 0.0f},
              kView.At(kRail, 0.48f, 1.0f) + Vec2{-50.0f, 0.0f},
              kView.At(kRail, kHeight + StepUp(kSteps) + 0.03f, StepZ(kSteps)),
              kView.At(kRail, StepUp(kSteps), StepZ(kSteps)));
    region.Rect(kView.At(kRail, 0, 1.02f).x - 60.0f, kView.At(kRail, 0.48f, 1.02f).y,
                kView.At(kRail, 0, 1.02f).x + 60.0f, 1920.0f);
    art.PaintRegion("banister", region);
}

// The climbing shadow, on the left wall above the fourth and fifth steps.
constexpr float kShadowZ = 2.35f;
Vec2 ShadowFeet() {
    return kView.At(0.0f, StepUp(5), kShadowZ);
}
constexpr float kShadowHeight = 0.66f * 1920.0f / kShadowZ;

void DrawShadow(Canvas& pic) {
    Coverage& shadow = pic.Shape();
    kit::Figure(shadow, ShadowFeet(), kShadowHeight, 0.09f, 0.7f);
    shadow.Blur(5);
    pic.Fill(shadow, Hex(0x050308, 0.5f));
}

}  // namespace

void Staircase(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawRoom(art);
    // A lamp somewhere below and to the right throws light up the left wall.
    pic.Glow({1000.0f, 1500.0f}, 1300.0f, Hex(0x4a3a22), 0.45f);
    DrawShadow(pic);
    DrawStairs(art);
    DrawBanister(art);
    kit::Finish(pic, art.Seed(), Hex(0x40404a), 0.04f, 0.08f, 0.85f);

    // The shadow on the wall with a margin for a finger at its edge; not the steps, which are
    // drawn over its feet.
    Coverage& answer = art.Mask().Shape();
    kit::Figure(answer, ShadowFeet(), kShadowHeight, 0.09f, 0.7f);
    answer.Grow(22);
    answer.SetMode(Coverage::Mode::Cut);
    StairsShape(answer);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
