// An oval mirror over a dresser, cracked from one blow. The reflection shows the room behind
// the viewer, and in its doorway stands a figure that is not in the room.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr Vec2 kCentre{540.0f, 800.0f};
constexpr float kRx = 330.0f;
constexpr float kRy = 440.0f;
constexpr float kDresserTop = 1330.0f;
constexpr Vec2 kCandle{830.0f, kDresserTop};
// The figure stands in the reflected doorway; its feet, in picture coordinates.
constexpr Vec2 kFigureFeet{404.0f, 1095.0f};
constexpr float kFigureHeight = 420.0f;

// The reflected room on a canvas covering the mirror's bounding box.
Canvas DrawReflection() {
    const int w = static_cast<int>(2.0f * kRx);
    const int h = static_cast<int>(2.0f * kRy);
    const Vec2 origin = kCentre - Vec2{kRx, kRy};
    Canvas out(w, h, Hex(0x0a0c0e));
    auto local = [&](Vec2 p) { return p - origin; };
    const auto fw = static_cast<float>(w);
    const auto fh = static_cast<float>(h);
    out.FillAll(
        Paint::Vertical(0.0f, Hex(0x0c1012), fh, Hex(0x1a2022)).Textured(0.15f, {50, 50}, 401u));
    // The far wall's skirting and floor of the room behind.
    out.FillRect(0.0f, fh * 0.78f, fw, fh,
                 Paint::Vertical(fh * 0.78f, Hex(0x120e0a), fh, Hex(0x1e1610)));
    // A doorway onto a darker hall.
    const Vec2 d0 = local({300.0f, 640.0f});
    const Vec2 d1 = local({520.0f, 1150.0f});
    out.FillRect(d0.x - 16.0f, d0.y - 16.0f, d1.x + 16.0f, d1.y, Hex(0x2a2018));
    out.FillRect(d0.x, d0.y, d1.x, d1.y, Paint::Vertical(d0.y, Hex(0x030405), d1.y, Hex(0x0a0a0c)));
    // The figure, a shade lighter than the dark behind it, with a pale face.
    Coverage& figure = out.Shape();
    kit::Figure(figure, local(kFigureFeet), kFigureHeight, 0.02f);
    out.Fill(figure, Hex(0x121416));
    const Vec2 head =
        local(kFigureFeet) + Vec2{0.02f * 0.925f * kFigureHeight, -0.925f * kFigureHeight};
    kit::Face(out, head + Vec2{0.0f, 4.0f}, 52.0f, Hex(0x9aa0a4), 0.32f);
    out.Glow(local({700.0f, 560.0f}), 500.0f, Hex(0x203040), 0.3f);
    // The glass itself: keep the oval only.
    Coverage& glass = out.Shape();
    glass.Ellipse({kRx, kRy}, kRx, kRy, 2.0f);
    out.KeepInside(glass);
    return out;
}

void DrawCracks(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 impact{690.0f, 600.0f};
    Coverage& dark = pic.Shape();
    Coverage light(pic.Width(), pic.Height());
    Random& random = art.Rng();
    for (int i = 0; i < 11; ++i) {
        float angle = static_cast<float>(i) * 0.571f + random.Range(-0.2f, 0.2f);
        Vec2 p = impact;
        const int steps = random.RangeInt(5, 9);
        for (int s = 0; s < steps; ++s) {
            angle += random.Range(-0.35f, 0.35f);
            const Vec2 next =
                p + Vec2{std::cos(angle), std::sin(angle)} * random.Range(40.0f, 85.0f);
            dark.Line(p + Vec2{1.5f, 1.5f}, next + Vec2{1.5f, 1.5f}, 2.5f);
            light.Line(p, next, 1.6f);
            p = next;
        }
    }
    // Short splinters around the point of the blow.
    for (int i = 0; i < 14; ++i) {
        const float a = random.Range(0.0f, 6.2831853f);
        const float r = random.Range(20.0f, 70.0f);
        const Vec2 p = impact + Vec2{std::cos(a), std::sin(a)} * r;
        const float b = a + 1.5707963f + random.Range(-0.4f, 0.4f);
        light.Line(p, p + Vec2{std::cos(b), std::sin(b)} * random.Range(12.0f, 30.0f), 1.2f);
    }
    // Only inside the glass.
    Coverage glass(pic.Width(), pic.Height());
    glass.Ellipse(kCentre, kRx, kRy);
    dark.Intersect(glass);
    light.Intersect(glass);
    pic.Fill(dark, Hex(0x000000, 0.6f));
    pic.Fill(light, Hex(0xc0d0d8, 0.55f));
}

}  // namespace

void CrackedMirror(StageArt& art) {
    Canvas& pic = art.Picture();
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, 1920.0f, Hex(0x26302e), 403u);
    pic.Glow(kCandle + Vec2{0.0f, -120.0f}, 900.0f, Hex(0x5a3414), 0.4f);
    // The frame's shadow, then the frame, then the glass.
    Coverage& shadow = pic.Shape();
    shadow.Ellipse(kCentre + Vec2{-20.0f, 30.0f}, kRx + 60.0f, kRy + 60.0f, 50.0f);
    pic.Fill(shadow, Hex(0x000000, 0.55f));
    Coverage& frame = pic.Shape();
    frame.Ellipse(kCentre, kRx + 46.0f, kRy + 46.0f, 2.0f);
    pic.Fill(frame, Paint::Linear(kCentre + Vec2{kRx, -kRy}, Hex(0x6a5028),
                                  kCentre + Vec2{-kRx, kRy}, Hex(0x140e06))
                        .Textured(0.2f, {24.0f, 24.0f}, 405u));
    Coverage& bead = pic.Shape();
    for (int i = 0; i < 36; ++i) {
        const float a = static_cast<float>(i) * 0.17453f;
        bead.Circle(kCentre + Vec2{std::cos(a) * (kRx + 24.0f), std::sin(a) * (kRy + 24.0f)}, 7.0f);
    }
    pic.Fill(bead, Hex(0x3a2a12, 0.9f));
    pic.Blit(DrawReflection(), static_cast<int>(kCentre.x - kRx),
             static_cast<int>(kCentre.y - kRy));
    Coverage& sheen = pic.Shape();
    sheen.Ellipse(kCentre + Vec2{-120.0f, -200.0f}, 90.0f, 260.0f, 80.0f, 0.5f);
    pic.Fill(sheen, Hex(0xb0c8d0, 0.06f), Blend::Add);
    DrawCracks(art);

    // The dresser.
    pic.FillRect(60.0f, kDresserTop, 1020.0f, 1920.0f,
                 Paint::Vertical(kDresserTop, Hex(0x3a2414), 1920.0f, Hex(0x140a06))
                     .Textured(0.25f, {160.0f, 6.0f}, 407u));
    pic.FillRect(
        40.0f, kDresserTop - 10.0f, 1040.0f, kDresserTop + 26.0f,
        Paint::Vertical(kDresserTop - 10.0f, Hex(0x5a3a20), kDresserTop + 26.0f, Hex(0x24140a)));
    for (int row = 0; row < 3; ++row) {
        const float y0 = kDresserTop + 70.0f + 180.0f * static_cast<float>(row);
        for (const float x0 : {110.0f, 560.0f}) {
            pic.FillRect(x0, y0, x0 + 410.0f, y0 + 150.0f, Hex(0x000000, 0.25f));
            pic.FillRect(x0 + 4.0f, y0 + 4.0f, x0 + 406.0f, y0 + 146.0f, Hex(0x4a2e18, 0.35f));
            Coverage& knob = pic.Shape();
            knob.Circle({x0 + 205.0f, y0 + 75.0f}, 11.0f);
            pic.Fill(knob, Hex(0x9a7a40));
        }
    }
    kit::Candle(pic, kCandle, 110.0f, 1.0f);

    kit::Finish(pic, art.Seed(), Hex(0x4a5250), 0.03f, 0.08f, 0.9f);

    Coverage& mirror = art.Mask().Shape();
    mirror.Ellipse(kCentre, kRx + 46.0f, kRy + 46.0f);
    art.PaintRegion("mirror", mirror);
    Coverage& dresser = art.Mask().Shape();
    dresser.Rect(40.0f, kDresserTop - 10.0f, 1040.0f, 1920.0f);
    art.PaintRegion("dresser", dresser);
    Coverage& candle = art.Mask().Shape();
    candle.Rect(kCandle.x - 60.0f, kCandle.y - 170.0f, kCandle.x + 60.0f, kCandle.y + 14.0f);
    art.PaintRegion("candle", candle);

    Coverage& answer = art.Mask().Shape();
    answer.Rect(kFigureFeet.x - 80.0f, kFigureFeet.y - kFigureHeight - 10.0f, kFigureFeet.x + 90.0f,
                kFigureFeet.y + 10.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
