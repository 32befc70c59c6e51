// A gallery wall hung close with sixteen small family portraits, a bench below. Every sitter
// was painted with the eyes turned aside, some to the left and some to the right; the eyes of
// one look straight out of the frame at whoever stands in front of it. Among them one frame
// hangs askew, one is veiled in black crepe as a house in mourning does, and one has been
// taken down, leaving its unfaded patch of wallpaper and a bare nail.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kFrameW = 210.0f;
constexpr float kFrameH = 240.0f;
constexpr float kMat = 18.0f;  // frame moulding between the wall and the painting
constexpr std::array<float, 4> kColumns{45.0f, 300.0f, 555.0f, 810.0f};  // left edges
constexpr std::array<float, 4> kRows{340.0f, 620.0f, 900.0f, 1180.0f};   // top edges
constexpr std::size_t kCount = kColumns.size() * kRows.size();
constexpr std::size_t kWatcher = 6;     // second row, third column
constexpr std::size_t kCrooked = 9;     // third row, second column
constexpr std::size_t kVeiled = 4;      // second row, first column
constexpr std::size_t kTakenDown = 11;  // third row, last column
constexpr float kWainscotY = 1460.0f;

struct Sitter {
    Colour skin;
    Colour hair;
    Colour coat;
    float hairLength;  // 0 = cropped, 1 = to the shoulders
    Vec2 gaze;         // where the irises sit, in eye widths; (0, 0) looks straight out
};

constexpr std::array<Colour, 5> kSkins{Hex(0xc8a88a), Hex(0xd0b090), Hex(0xb89a7a), Hex(0xd8b898),
                                       Hex(0xc0a080)};
constexpr std::array<Colour, 6> kHair{Hex(0x2a1a10), Hex(0x5a3a1a), Hex(0x6a665c),
                                      Hex(0x1a100a), Hex(0x4a3020), Hex(0x6a4a2a)};
constexpr std::array<Colour, 6> kCoats{Hex(0x1a2230), Hex(0x3a1a1a), Hex(0x1a1a14),
                                       Hex(0x24301e), Hex(0x2a2a3a), Hex(0x301c24)};
constexpr std::array<float, 7> kHairLengths{0.1f, 0.9f, 0.0f, 1.0f, 0.2f, 0.7f, 0.5f};
// Each sitter's eyes turned aside: left or right, a little up or down. None is centred.
constexpr std::array<Vec2, 8> kGazes{Vec2{-0.82f, 0.0f}, {0.8f, 0.05f},    {-0.78f, 0.1f},
                                     {0.84f, -0.05f},    {-0.84f, -0.08f}, {0.78f, 0.1f},
                                     {-0.8f, 0.06f},     {0.82f, 0.0f}};

Sitter SitterOf(std::size_t i) {
    Sitter s{kSkins[i % kSkins.size()], kHair[(i * 5 + 1) % kHair.size()],
             kCoats[(i * 7 + 2) % kCoats.size()], kHairLengths[(i * 3) % kHairLengths.size()],
             kGazes[(i * 3 + 1) % kGazes.size()]};
    if (i == kWatcher) {
        s.gaze = {0.0f, 0.0f};
    }
    return s;
}

Vec2 FrameOrigin(std::size_t i) {
    return {kColumns[i % kColumns.size()], kRows[i / kColumns.size()]};
}

float FrameTilt(std::size_t i) {
    return i == kCrooked ? 0.06f : 0.0f;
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

// One painted sitter in three-quarter view, lit from the upper left.
void DrawSitter(Canvas& portrait, const Sitter& s, std::uint32_t seed) {
    const float w = static_cast<float>(portrait.Width());
    const float h = static_cast<float>(portrait.Height());
    portrait.FillAll(Paint::Radial({w * 0.35f, h * 0.3f}, h * 0.9f, Hex(0x3a3020), Hex(0x0c0a06))
                         .Textured(0.2f, {8.0f, 8.0f}, seed));
    const Vec2 face{w * 0.5f, h * 0.38f};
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
    // The head is painted large in its frame, a close half-length, so that the eyes can be
    // too: at phone size each eye is still a white almond with a dark iris in it.
    constexpr float k = 1.55f;
    Coverage& neck = portrait.Shape();
    neck.Taper(face + Vec2{0.0f, h * 0.12f * k}, face + Vec2{0.0f, h * 0.3f}, w * 0.16f * k,
               w * 0.2f * k, 2.0f);
    portrait.Fill(neck, Shade(s.skin, 0.7f));
    if (s.hairLength > 0.3f) {
        Coverage& back = portrait.Shape();
        back.Ellipse(face + Vec2{0.0f, h * 0.08f * k * s.hairLength}, w * 0.25f * k,
                     h * (0.2f + 0.14f * s.hairLength) * k, 3.0f);
        portrait.Fill(back, Shade(s.hair, 0.8f));
    }
    Coverage& head = portrait.Shape();
    head.Ellipse(face, w * 0.17f * k, h * 0.16f * k, 2.0f);
    portrait.Fill(head, Paint::Radial(face + Vec2{-w * 0.06f * k, -h * 0.06f * k}, w * 0.28f * k,
                                      Shade(s.skin, 1.1f), Shade(s.skin, 0.55f)));
    Coverage& hair = portrait.Shape();
    hair.Ellipse(face + Vec2{0.0f, -h * 0.1f * k}, w * 0.185f * k, h * 0.08f * k, 3.0f);
    hair.Ellipse(face + Vec2{-w * 0.1f * k, -h * 0.07f * k}, w * 0.1f * k, h * 0.07f * k, 3.0f,
                 -0.4f);
    portrait.Fill(hair, Paint::Linear(face + Vec2{-w * 0.2f * k, 0.0f}, Shade(s.hair, 1.4f),
                                      face + Vec2{w * 0.2f * k, 0.0f}, Shade(s.hair, 0.6f)));
    // Eyes large enough, and their whites clear enough, that which way they look reads at phone
    // size to someone who looks for it: a turned eye shows its white on one side of the iris
    // only, an eye that looks out shows it on both.
    const float eyeY = face.y - h * 0.005f;
    const float eyeW = w * 0.092f;
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 eye{face.x + side * w * 0.128f, eyeY};
        Coverage& brow = portrait.Shape();
        brow.Line(eye + Vec2{-eyeW, -h * 0.045f}, eye + Vec2{eyeW, -h * 0.05f}, 3.5f);
        portrait.Fill(brow, Shade(s.hair, 0.7f));
        Coverage white(portrait.Width(), portrait.Height());
        white.Ellipse(eye, eyeW, eyeW * 0.58f, 1.0f);
        portrait.Fill(white, Hex(0xf4eee0));
        // The iris is cut by the lids: it stays inside the white however far it is turned.
        Coverage& iris = portrait.Shape();
        iris.Circle(eye + Vec2{s.gaze.x * eyeW, s.gaze.y * eyeW}, eyeW * 0.4f, 1.0f);
        iris.Intersect(white);
        portrait.Fill(iris, Hex(0x140e08));
        // The upper lid's dark line frames the white.
        Coverage& lid = portrait.Shape();
        lid.Curve(eye + Vec2{-eyeW, 0.0f}, eye + Vec2{0.0f, -eyeW * 1.05f}, eye + Vec2{eyeW, 0.0f},
                  2.4f, 2.4f, 1.0f);
        portrait.Fill(lid, Hex(0x2a1a10, 0.85f));
    }
    Coverage& nose = portrait.Shape();
    nose.Line(face + Vec2{-w * 0.012f * k, h * 0.0f}, face + Vec2{-w * 0.025f * k, h * 0.06f * k},
              3.5f, 2.5f);
    portrait.Fill(nose, Shade(s.skin, 0.45f));
    Coverage& mouth = portrait.Shape();
    mouth.Line(face + Vec2{-w * 0.05f * k, h * 0.095f * k},
               face + Vec2{w * 0.045f * k, h * 0.092f * k}, 3.0f);
    portrait.Fill(mouth, Hex(0x5a2a20, 0.8f));
    // Old varnish: a warm darkening toward the edges and fine cracks of age.
    portrait.Vignette(0.7f, 0.3f);
    portrait.FillAll(Paint(Hex(0x6a4a10, 0.12f)).Textured(0.6f, {3.0f, 3.0f}, seed + 2u),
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

// Where a portrait was taken down: the wallpaper behind it kept its colour while the rest of
// the wall faded and darkened around it, and the nail is still there.
void DrawTakenDown(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 o = FrameOrigin(kTakenDown);
    Coverage& patch = pic.Shape();
    patch.Rect(o.x + 4.0f, o.y + 4.0f, o.x + kFrameW - 4.0f, o.y + kFrameH - 4.0f, 6.0f);
    pic.Fill(patch, Paint(Hex(0x8a3a36, 0.3f)).Textured(0.15f, {6.0f, 6.0f}, 2517u), Blend::Screen);
    Coverage& nail = pic.Shape();
    nail.Circle(o + Vec2{kFrameW * 0.5f, -40.0f}, 5.0f);
    pic.Fill(nail, Hex(0x2a2420));
    Coverage& region = art.Mask().Shape();
    region.Rect(o.x - 10.0f, o.y - 60.0f, o.x + kFrameW + 10.0f, o.y + kFrameH + 10.0f);
    art.PaintRegion("pale patch where a portrait hung", region);
}

// A length of black crepe hung over the frame from its top, as a house in mourning veils
// the portrait of the one who died; the lower edge of the frame shows below it.
void DrawVeil(Canvas& pic, std::size_t i) {
    const Vec2 o = FrameOrigin(i);
    Coverage& cloth = pic.Shape();
    const std::array<Vec2, 9> edge{
        o + Vec2{-14.0f, -10.0f},          o + Vec2{kFrameW + 14.0f, -10.0f},
        o + Vec2{kFrameW + 22.0f, 120.0f}, o + Vec2{kFrameW + 6.0f, 185.0f},
        o + Vec2{kFrameW * 0.72f, 170.0f}, o + Vec2{kFrameW * 0.5f, 196.0f},
        o + Vec2{kFrameW * 0.3f, 172.0f},  o + Vec2{-6.0f, 190.0f},
        o + Vec2{-20.0f, 110.0f}};
    cloth.Polygon(edge, 2.0f);
    pic.Fill(cloth, Paint::Linear(o, Hex(0x1c1a1c), o + Vec2{kFrameW, kFrameH}, Hex(0x060506))
                        .Textured(0.25f, {3.0f, 40.0f}, 2519u));
    // Folds falling from the nail.
    for (const float x : {0.2f, 0.42f, 0.63f, 0.85f}) {
        Coverage& fold = pic.Shape();
        fold.Taper(o + Vec2{kFrameW * 0.5f, -6.0f}, o + Vec2{kFrameW * x, 175.0f}, 2.0f, 9.0f,
                   3.0f);
        pic.Fill(fold, Hex(0x3a363a, 0.35f));
    }
    Coverage& bow = pic.Shape();
    bow.Ellipse(o + Vec2{kFrameW * 0.5f - 16.0f, -8.0f}, 18.0f, 9.0f, 1.5f, 0.3f);
    bow.Ellipse(o + Vec2{kFrameW * 0.5f + 16.0f, -8.0f}, 18.0f, 9.0f, 1.5f, -0.3f);
    pic.Fill(bow, Hex(0x0a080a));
}

void DrawPortraits(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage crooked(pic.Width(), pic.Height());
    Coverage veiled(pic.Width(), pic.Height());
    const int paintingW = static_cast<int>(kFrameW - 2.0f * kMat);
    const int paintingH = static_cast<int>(kFrameH - 2.0f * kMat);
    for (std::size_t i = 0; i < kCount; ++i) {
        if (i == kTakenDown) {
            continue;
        }
        const Vec2 o = FrameOrigin(i);
        // The shadow each frame throws down and right from the light in front of the wall.
        Coverage& shadow = pic.Shape();
        FrameShape(shadow, i, 8.0f);
        shadow.Blur(12);
        pic.Fill(shadow, Hex(0x000000, 0.5f));
        // The painting, drawn upright on its own canvas and placed inside the frame.
        Canvas portrait(paintingW, paintingH, Hex(0x000000));
        DrawSitter(portrait, SitterOf(i), 2501u + static_cast<std::uint32_t>(i) * 4u);
        Coverage& frame = pic.Shape();
        FrameShape(frame, i, 0.0f);
        pic.Fill(frame, Paint::Linear(o, Hex(0xb08a40), o + Vec2{kFrameW, kFrameH}, Hex(0x3a2a10))
                            .Textured(0.3f, {5.0f, 5.0f}, 2511u));
        if (FrameTilt(i) == 0.0f) {
            pic.Blit(portrait, static_cast<int>(o.x + kMat), static_cast<int>(o.y + kMat));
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
                    const int px = static_cast<int>(local.x - o.x - kMat);
                    const int py = static_cast<int>(local.y - o.y - kMat);
                    if (px >= 0 && py >= 0 && px < portrait.Width() && py < portrait.Height()) {
                        pic.Set(x, y, portrait.At(px, py));
                    }
                }
            }
        }
        Coverage& bevel = pic.Shape();
        FrameShape(bevel, i, 0.0f);
        bevel.SetMode(Coverage::Mode::Cut);
        FrameShape(bevel, i, -7.0f);
        pic.Fill(bevel, Hex(0x000000, 0.35f));
        Coverage& cord = pic.Shape();
        cord.Line(o + Vec2{kFrameW * 0.5f, 0.0f}, o + Vec2{kFrameW * 0.5f, -34.0f}, 3.0f);
        pic.Fill(cord, Hex(0x1a1208));
        if (i == kVeiled) {
            DrawVeil(pic, i);
            FrameShape(veiled, i, 22.0f);
        }
        if (i == kCrooked) {
            FrameShape(crooked, i, 6.0f);
        }
    }
    art.PaintRegion("crooked portrait", crooked);
    art.PaintRegion("veiled portrait", veiled);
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
    DrawTakenDown(art);
    pic.Glow({540.0f, 820.0f}, 1000.0f, Hex(0x5a3a18), 0.4f);
    DrawPortraits(art);
    DrawBench(art);
    kit::Finish(pic, art.Seed(), Hex(0x3a3034), 0.02f, 0.08f, 0.9f);

    // The whole painting whose sitter looks out at the viewer, frame and all.
    Coverage& answer = art.Mask().Shape();
    FrameShape(answer, kWatcher, 6.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
