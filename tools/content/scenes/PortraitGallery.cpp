// A gallery wall of six family portraits under a candle sconce, a bench below. Every sitter
// was painted looking aside, toward the door on the left; the eyes of one look straight out of
// the frame at whoever stands in front of it.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kFrameW = 240.0f;
constexpr float kFrameH = 300.0f;
constexpr std::array<float, 3> kColumns{95.0f, 420.0f, 745.0f};  // left edges
constexpr std::array<float, 2> kRows{400.0f, 790.0f};            // top edges
constexpr std::size_t kWatcher = 5;                              // row 2, column 3
constexpr std::size_t kCrooked = 0;                              // hangs a little askew
constexpr float kWainscotY = 1240.0f;
constexpr Vec2 kSconce{540.0f, 1180.0f};

struct Sitter {
    Colour skin;
    Colour hair;
    Colour coat;
    float hairLength;  // 0 = cropped, 1 = to the shoulders
};

constexpr std::array<Sitter, 6> kSitters{{
    {Hex(0xc8a88a), Hex(0x2a1a10), Hex(0x1a2230), 0.1f},
    {Hex(0xd0b090), Hex(0x5a3a1a), Hex(0x3a1a1a), 0.9f},
    {Hex(0xb89a7a), Hex(0x8a8a80), Hex(0x1a1a14), 0.0f},
    {Hex(0xd8b898), Hex(0x1a100a), Hex(0x24301e), 1.0f},
    {Hex(0xc0a080), Hex(0x4a3020), Hex(0x2a2a3a), 0.2f},
    {Hex(0xd0ae8e), Hex(0x2a1c12), Hex(0x301c24), 0.7f},
}};

Vec2 FrameOrigin(std::size_t i) {
    return {kColumns[i % 3], kRows[i / 3]};
}

float FrameTilt(std::size_t i) {
    return i == kCrooked ? 0.045f : 0.0f;
}

// The frame's outline, turned by its tilt about the nail at its top middle.
void FrameShape(Coverage& shape, std::size_t i, float grow) {
    const Vec2 o = FrameOrigin(i);
    const float t = FrameTilt(i);
    const Vec2 nail = o + Vec2{kFrameW * 0.5f, 0.0f};
    auto at = [&](float x, float y) {
        const Vec2 d = Vec2{x, y} - nail;
        return nail +
               Vec2{d.x * std::cos(t) - d.y * std::sin(t), d.x * std::sin(t) + d.y * std::cos(t)};
    };
    kit::Quad(shape, at(o.x - grow, o.y - grow), at(o.x + kFrameW + grow, o.y - grow),
              at(o.x + kFrameW + grow, o.y + kFrameH + grow), at(o.x - grow, o.y + kFrameH + grow),
              1.5f);
}

// One painted sitter in three-quarter view, lit from the upper left. `gaze` moves the irises
// sideways in eye widths: negative looks toward the picture's left.
void DrawSitter(Canvas& portrait, const Sitter& s, float gaze) {
    const float w = static_cast<float>(portrait.Width());
    const float h = static_cast<float>(portrait.Height());
    portrait.FillAll(Paint::Radial({w * 0.35f, h * 0.3f}, h * 0.9f, Hex(0x3a3020), Hex(0x0c0a06))
                         .Textured(0.2f, {8.0f, 8.0f}, 2501u));
    const Vec2 face{w * 0.5f, h * 0.4f};
    Coverage& coat = portrait.Shape();
    coat.Ellipse({w * 0.5f, h * 1.02f}, w * 0.48f, h * 0.34f, 3.0f);
    coat.Taper({w * 0.5f, h * 0.62f}, {w * 0.5f, h * 0.75f}, w * 0.16f, w * 0.3f, 3.0f);
    portrait.Fill(coat, Paint::Linear({w * 0.2f, 0.0f}, Shade(s.coat, 1.6f), {w * 0.85f, 0.0f},
                                      Shade(s.coat, 0.5f)));
    Coverage& collar = portrait.Shape();
    const std::array<Vec2, 3> v{
        Vec2{w * 0.4f, h * 0.68f}, {w * 0.6f, h * 0.68f}, {w * 0.5f, h * 0.8f}};
    collar.Polygon(v, 2.0f);
    portrait.Fill(collar, Hex(0xd8d0c0, 0.85f));
    Coverage& neck = portrait.Shape();
    neck.Taper(face + Vec2{0.0f, h * 0.12f}, face + Vec2{0.0f, h * 0.28f}, w * 0.16f, w * 0.17f,
               2.0f);
    portrait.Fill(neck, Shade(s.skin, 0.7f));
    if (s.hairLength > 0.3f) {
        Coverage& back = portrait.Shape();
        back.Ellipse(face + Vec2{0.0f, h * 0.08f * s.hairLength}, w * 0.25f,
                     h * (0.2f + 0.14f * s.hairLength), 3.0f);
        portrait.Fill(back, Shade(s.hair, 0.8f));
    }
    Coverage& head = portrait.Shape();
    head.Ellipse(face, w * 0.17f, h * 0.16f, 2.0f);
    portrait.Fill(head, Paint::Radial(face + Vec2{-w * 0.06f, -h * 0.06f}, w * 0.28f,
                                      Shade(s.skin, 1.1f), Shade(s.skin, 0.55f)));
    Coverage& hair = portrait.Shape();
    hair.Ellipse(face + Vec2{0.0f, -h * 0.1f}, w * 0.185f, h * 0.08f, 3.0f);
    hair.Ellipse(face + Vec2{-w * 0.1f, -h * 0.07f}, w * 0.1f, h * 0.07f, 3.0f, -0.4f);
    portrait.Fill(hair, Paint::Linear(face + Vec2{-w * 0.2f, 0.0f}, Shade(s.hair, 1.4f),
                                      face + Vec2{w * 0.2f, 0.0f}, Shade(s.hair, 0.6f)));
    // Brows, eyes, nose and mouth.
    const float eyeY = face.y - h * 0.005f;
    // Eyes large enough, and their whites clear enough, that which way they look can be read
    // from across the room once one looks for it.
    const float eyeW = w * 0.062f;
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 eye{face.x + side * w * 0.082f, eyeY};
        Coverage& brow = portrait.Shape();
        brow.Line(eye + Vec2{-eyeW, -h * 0.03f}, eye + Vec2{eyeW, -h * 0.034f}, 2.5f);
        portrait.Fill(brow, Shade(s.hair, 0.7f));
        Coverage& white = portrait.Shape();
        white.Ellipse(eye, eyeW, eyeW * 0.52f, 1.0f);
        portrait.Fill(white, Hex(0xeae4d6));
        Coverage& iris = portrait.Shape();
        iris.Circle(eye + Vec2{gaze * eyeW, 0.0f}, eyeW * 0.44f, 1.0f);
        portrait.Fill(iris, Hex(0x1a120c));
        Coverage& glint = portrait.Shape();
        glint.Circle(eye + Vec2{gaze * eyeW - eyeW * 0.15f, -eyeW * 0.15f}, 1.2f, 0.8f);
        portrait.Fill(glint, Hex(0xffffff, 0.8f));
    }
    Coverage& nose = portrait.Shape();
    nose.Line(face + Vec2{-w * 0.012f, h * 0.0f}, face + Vec2{-w * 0.025f, h * 0.06f}, 3.0f, 2.0f);
    portrait.Fill(nose, Shade(s.skin, 0.45f));
    Coverage& mouth = portrait.Shape();
    mouth.Line(face + Vec2{-w * 0.05f, h * 0.095f}, face + Vec2{w * 0.045f, h * 0.092f}, 2.5f);
    portrait.Fill(mouth, Hex(0x5a2a20, 0.8f));
    // Old varnish: a warm darkening toward the edges and fine cracks of age.
    portrait.Vignette(0.7f, 0.3f);
    portrait.FillAll(Paint(Hex(0x6a4a10, 0.12f)).Textured(0.6f, {3.0f, 3.0f}, 2503u),
                     Blend::Multiply);
}

void DrawWall(Canvas& pic) {
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, kWainscotY, Hex(0x4a1c1e), 2505u);
    // Damask: a faint repeating pattern of lozenges.
    Coverage& damask = pic.Shape();
    for (float y = 40.0f; y < kWainscotY; y += 110.0f) {
        for (float x = 30.0f; x < 1080.0f; x += 90.0f) {
            const float dx = (static_cast<int>(y / 110.0f) % 2 == 0) ? 0.0f : 45.0f;
            const Vec2 c{x + dx, y};
            kit::Quad(damask, c + Vec2{0, -26}, c + Vec2{14, 0}, c + Vec2{0, 26}, c + Vec2{-14, 0},
                      2.0f);
        }
    }
    pic.Fill(damask, Hex(0x000000, 0.16f));
    pic.FillRect(0.0f, kWainscotY, 1080.0f, 1640.0f,
                 Paint::Vertical(kWainscotY, Hex(0x2a1a10), 1640.0f, Hex(0x120a06))
                     .Textured(0.2f, {6.0f, 80.0f}, 2507u));
    for (float x = 40.0f; x < 1080.0f; x += 250.0f) {
        Coverage& panel = pic.Shape();
        panel.Rect(x, kWainscotY + 50.0f, x + 200.0f, 1590.0f, 2.0f);
        panel.SetMode(Coverage::Mode::Cut);
        panel.Rect(x + 8.0f, kWainscotY + 58.0f, x + 192.0f, 1582.0f, 2.0f);
        pic.Fill(panel, Hex(0x000000, 0.35f));
    }
    pic.FillRect(0.0f, kWainscotY - 8.0f, 1080.0f, kWainscotY + 10.0f, Hex(0x3a2614));
    pic.FillRect(0.0f, 1640.0f, 1080.0f, 1920.0f,
                 Paint::Vertical(1640.0f, Hex(0x0e0a08), 1920.0f, Hex(0x1e1610))
                     .Textured(0.25f, {240.0f, 6.0f}, 2509u));
}

void DrawPortraits(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage crooked(pic.Width(), pic.Height());
    for (std::size_t i = 0; i < kSitters.size(); ++i) {
        const Vec2 o = FrameOrigin(i);
        // The shadow each frame throws down and right from the sconce's light.
        Coverage& shadow = pic.Shape();
        FrameShape(shadow, i, 10.0f);
        shadow.Blur(14);
        pic.Fill(shadow, Hex(0x000000, 0.5f));
        // The painting, drawn upright on its own canvas and placed inside the frame.
        Canvas portrait(static_cast<int>(kFrameW - 40.0f), static_cast<int>(kFrameH - 40.0f),
                        Hex(0x000000));
        DrawSitter(portrait, kSitters[i], i == kWatcher ? 0.0f : -0.55f);
        Coverage& frame = pic.Shape();
        FrameShape(frame, i, 0.0f);
        pic.Fill(frame, Paint::Linear(o, Hex(0xb08a40), o + Vec2{kFrameW, kFrameH}, Hex(0x3a2a10))
                            .Textured(0.3f, {5.0f, 5.0f}, 2511u));
        if (FrameTilt(i) == 0.0f) {
            pic.Blit(portrait, static_cast<int>(o.x + 20.0f), static_cast<int>(o.y + 20.0f));
        } else {
            // A crooked frame: the painting is turned with it, pixel by pixel.
            const float t = FrameTilt(i);
            const Vec2 nail = o + Vec2{kFrameW * 0.5f, 0.0f};
            const float c = std::cos(t);
            const float s = std::sin(t);
            for (int y = static_cast<int>(o.y); y < static_cast<int>(o.y + kFrameH + 30.0f); ++y) {
                for (int x = static_cast<int>(o.x - 30.0f);
                     x < static_cast<int>(o.x + kFrameW + 30.0f); ++x) {
                    const Vec2 d = Vec2{static_cast<float>(x), static_cast<float>(y)} - nail;
                    const Vec2 local = nail + Vec2{d.x * c + d.y * s, -d.x * s + d.y * c};
                    const int px = static_cast<int>(local.x - o.x - 20.0f);
                    const int py = static_cast<int>(local.y - o.y - 20.0f);
                    if (px >= 0 && py >= 0 && px < portrait.Width() && py < portrait.Height()) {
                        pic.Set(x, y, portrait.At(px, py));
                    }
                }
            }
        }
        Coverage& bevel = pic.Shape();
        FrameShape(bevel, i, 0.0f);
        bevel.SetMode(Coverage::Mode::Cut);
        FrameShape(bevel, i, -8.0f);
        pic.Fill(bevel, Hex(0x000000, 0.35f));
        Coverage& cord = pic.Shape();
        cord.Line(o + Vec2{kFrameW * 0.5f, 0.0f}, o + Vec2{kFrameW * 0.5f, -40.0f}, 3.0f);
        pic.Fill(cord, Hex(0x1a1208));
        if (i == kCrooked) {
            FrameShape(crooked, i, 6.0f);
        }
    }
    art.PaintRegion("crooked portrait", crooked);
}

void DrawSconce(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& plate = pic.Shape();
    plate.RoundRect(kSconce.x - 26.0f, kSconce.y - 20.0f, kSconce.x + 26.0f, kSconce.y + 60.0f,
                    12.0f);
    plate.Curve(kSconce + Vec2{0.0f, 20.0f}, kSconce + Vec2{-70.0f, 40.0f},
                kSconce + Vec2{-90.0f, -10.0f}, 8.0f, 6.0f);
    plate.Curve(kSconce + Vec2{0.0f, 20.0f}, kSconce + Vec2{70.0f, 40.0f},
                kSconce + Vec2{90.0f, -10.0f}, 8.0f, 6.0f);
    pic.Fill(plate, Paint::Linear(kSconce + Vec2{-60.0f, 0.0f}, Hex(0x9a7a3a),
                                  kSconce + Vec2{60.0f, 0.0f}, Hex(0x3a2a10)));
    for (const float dx : {-90.0f, 90.0f}) {
        kit::Candle(pic, kSconce + Vec2{dx, -10.0f}, 70.0f, 0.8f);
    }
    Coverage& region = art.Mask().Shape();
    region.RoundRect(kSconce.x - 140.0f, kSconce.y - 130.0f, kSconce.x + 140.0f, kSconce.y + 70.0f,
                     20.0f);
    art.PaintRegion("candle sconce", region);
}

void DrawBench(StageArt& art) {
    Canvas& pic = art.Picture();
    constexpr float kSeat = 1560.0f;
    Coverage& shadow = pic.Shape();
    shadow.Ellipse({540.0f, 1700.0f}, 420.0f, 40.0f, 40.0f);
    pic.Fill(shadow, Hex(0x000000, 0.6f));
    Coverage& bench = pic.Shape();
    bench.RoundRect(150.0f, kSeat, 930.0f, kSeat + 50.0f, 10.0f);
    for (const float x : {190.0f, 870.0f}) {
        bench.Rect(x, kSeat + 40.0f, x + 30.0f, 1700.0f);
    }
    pic.Fill(bench, Paint::Vertical(kSeat, Hex(0x5a3a20), 1700.0f, Hex(0x1a0e06))
                        .Textured(0.25f, {120.0f, 4.0f}, 2513u));
    Coverage& cushion = pic.Shape();
    cushion.RoundRect(170.0f, kSeat - 30.0f, 910.0f, kSeat + 6.0f, 16.0f);
    pic.Fill(cushion, Paint::Vertical(kSeat - 30.0f, Hex(0x5a1a1c), kSeat + 6.0f, Hex(0x2a0a0c))
                          .Textured(0.2f, {20.0f, 20.0f}, 2515u));
    Coverage& region = art.Mask().Shape();
    region.Rect(140.0f, kSeat - 40.0f, 940.0f, 1710.0f);
    art.PaintRegion("bench", region);
}

}  // namespace

void PortraitGallery(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawWall(pic);
    pic.Glow(kSconce + Vec2{0.0f, -80.0f}, 900.0f, Hex(0x5a3a18), 0.45f);
    DrawPortraits(art);
    DrawSconce(art);
    DrawBench(art);
    kit::Finish(pic, art.Seed(), Hex(0x3a3034), 0.02f, 0.08f, 0.9f);

    // The whole painting whose sitter looks out at the viewer, frame and all.
    Coverage& answer = art.Mask().Shape();
    FrameShape(answer, kWatcher, 6.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
