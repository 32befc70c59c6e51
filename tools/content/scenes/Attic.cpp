// An attic under the roof beams, lit by a round gable window: boxes, an old trunk and a tall
// figure-sized shape under a dust sheet. The sheet hangs over someone: two bare grey feet stand
// beneath its hem.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr kit::RoomView kView{{540.0f, 660.0f}};
constexpr float kFar = 4.2f;
constexpr float kNear = 0.45f;  // in front of the picture plane, so the roof fills the corners
constexpr float kKnee = 0.22f;  // height of the low side walls under the roof slope
constexpr Vec2 kSheetFoot{415.0f, 1050.0f};  // middle of the sheet's hem
// The figure stands well back in the room, so the sheet is drawn smaller than life near the front.
constexpr float kSheetScale = 0.66f;

// The room's cross-section: floor, knee walls and the two roof slopes meeting at the ridge.
Vec2 Section(float t, float z) {
    // t runs 0..4 around the section: left knee wall, left slope, right slope, right knee wall.
    if (t < 1.0f) {
        return kView.At(0.0f, kKnee * t, z);
    }
    if (t < 2.0f) {
        return kView.At(0.5f * (t - 1.0f), kKnee + (1.0f - kKnee) * (t - 1.0f), z);
    }
    if (t < 3.0f) {
        return kView.At(0.5f + 0.5f * (t - 2.0f), 1.0f - (1.0f - kKnee) * (t - 2.0f), z);
    }
    return kView.At(1.0f, kKnee * (4.0f - t), z);
}

void DrawShell(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillAll(Hex(0x050404));
    // Roof boards between the rafters.
    for (const auto& [t0, t1, seed] :
         {std::array<float, 3>{1.0f, 2.0f, 801.0f}, {2.0f, 3.0f, 802.0f}}) {
        Coverage& slope = pic.Shape();
        kit::Quad(slope, Section(t0, kNear), Section(t1, kNear), Section(t1, kFar),
                  Section(t0, kFar));
        pic.Fill(slope, Paint::Radial(kView.vanish, 1300.0f, Hex(0x2a2016), Hex(0x0a0806))
                            .Textured(0.3f, {6.0f, 90.0f}, static_cast<std::uint32_t>(seed)));
    }
    for (const float side : {0.0f, 1.0f}) {
        const float t = side < 0.5f ? 0.0f : 3.0f;
        Coverage& knee = pic.Shape();
        kit::Quad(knee, Section(t, kNear), Section(t + 1.0f, kNear), Section(t + 1.0f, kFar),
                  Section(t, kFar));
        pic.Fill(knee, Hex(0x0e0b08));
    }
    Coverage& floor = pic.Shape();
    kit::Quad(floor, kView.At(0, 0, kNear), kView.At(1, 0, kNear), kView.At(1, 0, kFar),
              kView.At(0, 0, kFar));
    pic.Fill(floor, Paint::Vertical(kView.At(0, 0, kFar).y, Hex(0x1a140e), 1920.0f, Hex(0x2a2016))
                        .Textured(0.3f, {200.0f, 5.0f}, 803u));
    for (float x = 0.05f; x < 1.0f; x += 0.1f) {
        Coverage& seam = pic.Shape();
        seam.Line(kView.At(x, 0, kNear), kView.At(x, 0, kFar), 3.0f);
        pic.Fill(seam, Hex(0x000000, 0.5f));
    }
    // The gable wall at the far end.
    Coverage& gable = pic.Shape();
    const std::array<Vec2, 5> wall{Section(0.0f, kFar), Section(1.0f, kFar), Section(2.0f, kFar),
                                   Section(3.0f, kFar), Section(4.0f, kFar)};
    gable.Polygon(wall);
    pic.Fill(gable, Paint(Hex(0x16120e)).Textured(0.25f, {4.0f, 40.0f}, 805u));
    // Rafters along both slopes, nearer ones thicker.
    for (float z = 0.55f; z < kFar; z += 0.45f) {
        Coverage& rafter = pic.Shape();
        const std::array<Vec2, 3> beam{Section(1.0f, z), Section(2.0f, z), Section(3.0f, z)};
        rafter.Polyline(beam, 60.0f / z);
        rafter.Line(Section(0.0f, z), Section(1.0f, z), 40.0f / z);
        rafter.Line(Section(3.0f, z), Section(4.0f, z), 40.0f / z);
        pic.Fill(rafter, Paint(Hex(0x0c0906)).Textured(0.3f, {5.0f, 40.0f}, 807u));
    }
    Coverage& ridge = pic.Shape();
    ridge.Line(Section(2.0f, kNear), Section(2.0f, kFar), 30.0f);
    pic.Fill(ridge, Hex(0x0a0806));
}

void DrawWindow(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 c = kView.At(0.5f, 0.55f, kFar);
    const float r = 70.0f;
    // Beams of moonlight down through the dust to the floor.
    Coverage& beam = pic.Shape();
    kit::Quad(beam, c + Vec2{-r * 0.8f, -r * 0.4f}, c + Vec2{r * 0.8f, r * 0.2f}, {760.0f, 1700.0f},
              {380.0f, 1760.0f}, 40.0f);
    pic.Fill(beam, Paint::Linear(c, Hex(0x6a7a98, 0.22f), {560.0f, 1720.0f}, Hex(0x6a7a98, 0.05f)),
             Blend::Add);
    pic.Glow(c, 380.0f, Hex(0x30405a), 0.5f);
    Coverage& glass = pic.Shape();
    glass.Circle(c, r);
    pic.Fill(glass, Paint::Radial(c, r, Hex(0x9aaccc), Hex(0x4a5a7a)));
    Coverage& bars = pic.Shape();
    bars.Ring(c, r + 6.0f, 14.0f);
    bars.Line(c + Vec2{-r, 0.0f}, c + Vec2{r, 0.0f}, 6.0f);
    bars.Line(c + Vec2{0.0f, -r}, c + Vec2{0.0f, r}, 6.0f);
    pic.Fill(bars, Hex(0x0a0806));
    Coverage& region = art.Mask().Shape();
    region.Circle(c, r + 30.0f);
    art.PaintRegion("round window", region);
}

void DrawBoxes(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& region = art.Mask().Shape();
    struct Box {
        float x0, y0, x1, y1;
        float tone;
    };
    constexpr std::array<Box, 4> kBoxes{{{600.0f, 1130.0f, 720.0f, 1250.0f, 0.8f},
                                         {700.0f, 1090.0f, 830.0f, 1265.0f, 1.0f},
                                         {630.0f, 1030.0f, 750.0f, 1132.0f, 0.9f},
                                         {800.0f, 1170.0f, 940.0f, 1300.0f, 0.7f}}};
    for (const Box& b : kBoxes) {
        pic.FillRect(
            b.x0, b.y0, b.x1, b.y1,
            Paint::Vertical(b.y0, Shade(Hex(0x4a3a24), b.tone), b.y1, Shade(Hex(0x1a140c), b.tone))
                .Textured(0.15f, {30.0f, 30.0f}, 809u));
        pic.FillRect(b.x0, b.y0 + (b.y1 - b.y0) * 0.2f, b.x1, b.y0 + (b.y1 - b.y0) * 0.2f + 8.0f,
                     Hex(0x5a4a30, 0.6f));
        region.Rect(b.x0, b.y0, b.x1, b.y1);
    }
    art.PaintRegion("boxes", region);
}

void DrawTrunk(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x0 = 560.0f;
    const float x1 = 1040.0f;
    const float y0 = 1520.0f;
    const float y1 = 1800.0f;
    Coverage& shadow = pic.Shape();
    shadow.Rect(x0 - 10.0f, y1 - 10.0f, x1 + 40.0f, y1 + 40.0f, 40.0f);
    pic.Fill(shadow, Hex(0x000000, 0.7f));
    Coverage& body = pic.Shape();
    body.RoundRect(x0, y0, x1, y1, 18.0f);
    body.RoundRect(x0, y0 - 70.0f, x1, y0 + 20.0f, 60.0f);
    pic.Fill(body, Paint::Vertical(y0 - 70.0f, Hex(0x4a2e18), y1, Hex(0x1a0e06))
                       .Textured(0.25f, {90.0f, 5.0f}, 811u));
    for (const float x : {x0 + 60.0f, x1 - 80.0f}) {
        pic.FillRect(x, y0 - 66.0f, x + 20.0f, y1, Hex(0x1a1612));
    }
    pic.FillRect(x0, y0 + 6.0f, x1, y0 + 18.0f, Hex(0x1a1612));
    Coverage& lock = pic.Shape();
    lock.RoundRect(790.0f, y0 - 10.0f, 830.0f, y0 + 40.0f, 6.0f);
    pic.Fill(lock, Hex(0x7a6030));
    Coverage& region = art.Mask().Shape();
    region.Rect(x0, y0 - 70.0f, x1, y1);
    art.PaintRegion("trunk", region);
}

// The sheet over a figure-sized shape; its hem falls at kSheetFoot.
void SheetShape(Coverage& shape) {
    const Vec2 f = kSheetFoot;
    auto at = [f](float dx, float dy) { return f + Vec2{dx, dy} * kSheetScale; };
    shape.Ellipse(at(0.0f, -548.0f), 60.0f * kSheetScale, 70.0f * kSheetScale, 2.0f);
    const std::array<Vec2, 10> drape{at(-50.0f, -505.0f), at(50.0f, -505.0f), at(120.0f, -440.0f),
                                     at(140.0f, -200.0f), at(150.0f, 0.0f),   at(90.0f, -14.0f),
                                     at(30.0f, 4.0f),     at(-40.0f, -12.0f), at(-150.0f, 2.0f),
                                     at(-125.0f, -440.0f)};
    shape.Polygon(drape, 2.0f);
}

// The feet that stand under the sheet, their toes showing below the hem.
void FeetShape(Coverage& shape) {
    const Vec2 f = kSheetFoot;
    const float k = kSheetScale;
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 heel = f + Vec2{side * 38.0f - 4.0f, -6.0f} * k;
        shape.Ellipse(heel + Vec2{side * 6.0f, 22.0f} * k, 30.0f * k, 18.0f * k, 2.0f,
                      side * 0.25f);
        for (int toe = 0; toe < 5; ++toe) {
            const float tx = static_cast<float>(toe) * 10.0f - 20.0f;
            shape.Circle(heel + Vec2{side * 6.0f + tx, 40.0f} * k,
                         (toe == 0 || toe == 4 ? 5.0f : 6.5f) * k, 1.5f);
        }
    }
}

void DrawSheet(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 f = kSheetFoot;
    // The feet go first; the hem hangs over their heels.
    Coverage& feet = pic.Shape();
    FeetShape(feet);
    pic.Fill(feet, Paint::Vertical(f.y - 6.0f, Hex(0x2a2c2c), f.y + 26.0f, Hex(0x6a6e6e)));
    Coverage& sheet = pic.Shape();
    SheetShape(sheet);
    pic.Fill(sheet, Paint::Linear(f + Vec2{-100.0f, 0.0f}, Hex(0x4a4a46), f + Vec2{100.0f, 0.0f},
                                  Hex(0x1e1e1c))
                        .Textured(0.3f, {10.0f, 400.0f}, 813u));
    Coverage& dust = pic.Shape();
    SheetShape(dust);
    pic.Fill(dust, Paint(Hex(0x8a8070, 0.06f)).Textured(1.0f, {30.0f, 30.0f}, 815u));
}

}  // namespace

void Attic(StageArt& art) {
    DrawShell(art);
    DrawWindow(art);
    DrawBoxes(art);
    DrawSheet(art);
    DrawTrunk(art);
    kit::Finish(art.Picture(), art.Seed(), Hex(0x5a5a60), 0.06f, 0.1f, 0.85f);

    // The answer is the whole sheeted figure, feet and all, with a finger's margin around it.
    Coverage& answer = art.Mask().Shape();
    SheetShape(answer);
    FeetShape(answer);
    answer.Grow(12);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
