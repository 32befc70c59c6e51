// A dim sitting room at night: a tall window with moonlight, curtains, an armchair and an oil
// lamp. Outside the lower right pane a pale face presses against the glass.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kFrameX0 = 290.0f;
constexpr float kFrameX1 = 790.0f;
constexpr float kFrameY0 = 300.0f;
constexpr float kFrameY1 = 1020.0f;
constexpr float kGlassInset = 30.0f;
constexpr Vec2 kFace{648.0f, 808.0f};

// The night outside, on a canvas of the glass's size.
Canvas DrawOutside(StageArt& art, int width, int height) {
    Canvas out(width, height, Hex(0x0a1220));
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    out.FillAll(Paint::Vertical(0.0f, Hex(0x0b1426), h, Hex(0x1c2a3c)));
    kit::Stars(out, art.Rng(), 60, 0.0f, 0.0f, w, h * 0.6f);
    kit::Moon(out, {w * 0.82f, h * 0.14f}, 46.0f, 11u);
    Coverage& trees = out.Shape();
    kit::Tree(trees, art.Rng(), {w * 0.12f, h + 40.0f}, h * 1.15f, 34.0f);
    kit::Branch(trees, art.Rng(), {w + 10.0f, h * 0.45f}, 3.5f, w * 0.45f, 14.0f, 4);
    out.Fill(trees, Hex(0x04070c));
    // The face, half lost in the dark glass and the mist on it.
    const Vec2 face = kFace - Vec2{kFrameX0 + kGlassInset, kFrameY0 + kGlassInset};
    Coverage& hair = out.Shape();
    // Long hair falls from the crown past the jaw and thins out into the mist in strands.
    hair.Ellipse(face - Vec2{0.0f, 24.0f}, 66.0f, 84.0f, 16.0f);
    hair.Taper(face + Vec2{-48.0f, -10.0f}, face + Vec2{-56.0f, 135.0f}, 44.0f, 8.0f, 12.0f);
    hair.Taper(face + Vec2{48.0f, -10.0f}, face + Vec2{58.0f, 128.0f}, 44.0f, 8.0f, 12.0f);
    hair.Taper(face + Vec2{-20.0f, 40.0f}, face + Vec2{-28.0f, 150.0f}, 36.0f, 6.0f, 12.0f);
    hair.Taper(face + Vec2{22.0f, 40.0f}, face + Vec2{26.0f, 142.0f}, 36.0f, 6.0f, 12.0f);
    hair.Taper(face + Vec2{0.0f, 60.0f}, face + Vec2{2.0f, 130.0f}, 40.0f, 14.0f, 14.0f);
    hair.Blur(4);
    out.Fill(hair, Hex(0x020306, 0.85f));
    kit::Face(out, face, 128.0f, Hex(0xaeb8bd), 0.36f);
    FogLayer mist;
    mist.colour = Hex(0x3a4a5a);
    mist.cell = {120.0f, 90.0f};
    mist.densityTop = 0.15f;
    mist.densityBottom = 0.6f;
    mist.seed = art.Seed() + 3u;
    out.Fog(mist);
    return out;
}

void DrawWindow(StageArt& art) {
    Canvas& pic = art.Picture();
    const int gx = static_cast<int>(kFrameX0 + kGlassInset);
    const int gy = static_cast<int>(kFrameY0 + kGlassInset);
    const int gw = static_cast<int>(kFrameX1 - kFrameX0 - 2.0f * kGlassInset);
    const int gh = static_cast<int>(kFrameY1 - kFrameY0 - 2.0f * kGlassInset);
    // Light falls in from the window onto the wall below it.
    pic.Glow({540.0f, 700.0f}, 700.0f, Hex(0x2a3a50), 0.35f);
    pic.Blit(DrawOutside(art, gw, gh), gx, gy);
    // Grime and a faint sheen on the glass.
    Coverage& glass = pic.Shape();
    glass.Rect(static_cast<float>(gx), static_cast<float>(gy), static_cast<float>(gx + gw),
               static_cast<float>(gy + gh));
    pic.Fill(glass, Paint(Hex(0x9aa8b8, 0.10f)).Textured(1.0f, {40.0f, 60.0f}, 5u), Blend::Screen);
    pic.Fill(glass,
             Paint::Linear({static_cast<float>(gx), static_cast<float>(gy)}, Hex(0xffffff, 0.06f),
                           {static_cast<float>(gx + gw), static_cast<float>(gy + gh)},
                           Hex(0xffffff, 0.0f)));
    // Frame, mullions and sill in dark painted wood.
    const Paint wood = Paint::Vertical(kFrameY0, Hex(0x1e1a16), kFrameY1, Hex(0x2e2620))
                           .Textured(0.2f, {6, 80}, 7u);
    Coverage& frame = pic.Shape();
    frame.Rect(kFrameX0, kFrameY0, kFrameX1, kFrameY1);
    frame.SetMode(Coverage::Mode::Cut);
    frame.Rect(static_cast<float>(gx), static_cast<float>(gy), static_cast<float>(gx + gw),
               static_cast<float>(gy + gh), 1.0f);
    frame.SetMode(Coverage::Mode::Add);
    frame.Rect(531.0f, static_cast<float>(gy), 549.0f, static_cast<float>(gy + gh));
    frame.Rect(static_cast<float>(gx), 651.0f, static_cast<float>(gx + gw), 669.0f);
    pic.Fill(frame, wood);
    pic.FillRect(kFrameX0 - 30.0f, kFrameY1, kFrameX1 + 30.0f, kFrameY1 + 34.0f,
                 Paint::Vertical(kFrameY1, Hex(0x3a3128), kFrameY1 + 34.0f, Hex(0x15110d)));
    // Moonlit edges of the mullions.
    pic.FillRect(549.0f, static_cast<float>(gy), 552.0f, static_cast<float>(gy + gh),
                 Hex(0x6a7a90, 0.5f));

    Coverage& region = art.Mask().Shape();
    region.Rect(kFrameX0, kFrameY0, kFrameX1, kFrameY1 + 34.0f);
    art.PaintRegion("window", region);
}

void DrawCurtains(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillRect(200.0f, 262.0f, 880.0f, 278.0f, Hex(0x14100c));
    for (const float side : {-1.0f, 1.0f}) {
        const float inner = side < 0 ? 360.0f : 720.0f;
        const float outer = side < 0 ? 190.0f : 890.0f;
        std::array<Vec2, 9> cloth{Vec2{outer, 270.0f},
                                  {inner, 270.0f},
                                  {inner + side * 40.0f, 620.0f},
                                  {inner + side * 95.0f, 860.0f},
                                  {inner + side * 80.0f, 1140.0f},
                                  {inner + side * 110.0f, 1110.0f},
                                  {inner + side * 140.0f, 1150.0f},
                                  {outer - side * 10.0f, 1120.0f},
                                  {outer, 1160.0f}};
        Coverage& c = pic.Shape();
        c.Polygon(cloth, 2.0f);
        pic.Fill(c, Paint::Vertical(270.0f, Hex(0x1c080a), 1150.0f, Hex(0x2e0d11))
                        .Textured(0.55f, {13.0f, 900.0f}, side < 0 ? 21u : 22u));
        // A band of moonlight along the curtain edge next to the glass.
        Coverage& rim = pic.Shape();
        rim.Taper({inner + side * 4.0f, 290.0f}, {inner + side * 60.0f, 760.0f}, 10.0f, 4.0f, 6.0f);
        pic.Fill(rim, Hex(0x5a6a88, 0.25f), Blend::Add);
    }
}

void DrawArmchair(StageArt& art) {
    Canvas& pic = art.Picture();
    const Colour fabric = Hex(0x211010);
    auto part = [&](float x0, float y0, float x1, float y1, float radius, float light) {
        Coverage& c = pic.Shape();
        c.RoundRect(x0, y0, x1, y1, radius, 2.0f);
        pic.Fill(c, Paint::Linear({x1, y0}, Shade(fabric, 1.5f * light), {x0, y1},
                                  Shade(fabric, 0.35f * light))
                        .Textured(0.14f, {16.0f, 16.0f}, 31u));
    };
    part(60.0f, 1060.0f, 320.0f, 1440.0f, 110.0f, 1.0f);  // back
    // Buttoned tufts on the back.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Coverage& tuft = pic.Shape();
            tuft.Circle({120.0f + 70.0f * static_cast<float>(col),
                         1150.0f + 70.0f * static_cast<float>(row)},
                        5.0f, 4.0f);
            pic.Fill(tuft, Hex(0x050202, 0.7f));
        }
    }
    part(40.0f, 1380.0f, 340.0f, 1470.0f, 30.0f, 1.3f);  // cushion
    part(0.0f, 1450.0f, 380.0f, 1590.0f, 16.0f, 0.8f);   // skirt
    part(-30.0f, 1250.0f, 80.0f, 1580.0f, 50.0f, 1.1f);  // arms
    part(300.0f, 1250.0f, 410.0f, 1580.0f, 50.0f, 1.2f);
    for (const float x : {20.0f, 350.0f}) {
        Coverage& leg = pic.Shape();
        leg.Taper({x, 1585.0f}, {x + 4.0f, 1670.0f}, 26.0f, 16.0f);
        pic.Fill(leg, Hex(0x0c0806));
    }
    // The chair's shadow on the floor.
    Coverage& shadow = pic.Shape();
    shadow.Ellipse({210.0f, 1680.0f}, 260.0f, 40.0f, 40.0f);
    pic.Fill(shadow, Hex(0x000000, 0.6f));
    Coverage& region = art.Mask().Shape();
    region.RoundRect(0.0f, 1060.0f, 410.0f, 1680.0f, 40.0f);
    art.PaintRegion("armchair", region);
}

void DrawLamp(StageArt& art) {
    Canvas& pic = art.Picture();
    // Side table.
    Coverage& table = pic.Shape();
    table.Ellipse({880.0f, 1330.0f}, 150.0f, 32.0f);
    table.Rect(866.0f, 1330.0f, 894.0f, 1640.0f, 2.0f);
    table.Ellipse({880.0f, 1640.0f}, 80.0f, 16.0f);
    pic.Fill(table, Paint::Vertical(1300.0f, Hex(0x3a2a1c), 1650.0f, Hex(0x0e0a07)));
    // Oil lamp with a low, warm flame.
    pic.Glow({880.0f, 1180.0f}, 620.0f, Hex(0x6a3a12), 0.30f);
    Coverage& base = pic.Shape();
    base.Ellipse({880.0f, 1290.0f}, 60.0f, 34.0f);
    base.Rect(868.0f, 1230.0f, 892.0f, 1262.0f);
    pic.Fill(base, Paint::Linear({820.0f, 0.0f}, Hex(0x6a5030), {940.0f, 0.0f}, Hex(0x20160c)));
    Coverage& chimney = pic.Shape();
    chimney.Ellipse({880.0f, 1190.0f}, 34.0f, 48.0f);
    chimney.Rect(864.0f, 1110.0f, 896.0f, 1160.0f);
    pic.Fill(chimney, Hex(0xe0b070, 0.35f));
    pic.Glow({880.0f, 1195.0f}, 70.0f, Hex(0xffc060), 0.8f);
    Coverage& region = art.Mask().Shape();
    region.Rect(730.0f, 1100.0f, 1030.0f, 1660.0f);
    art.PaintRegion("lamp", region);
}

}  // namespace

void DimRoom(StageArt& art) {
    Canvas& pic = art.Picture();
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, 1400.0f, Hex(0x26302c), 41u);
    // Wainscot along the lower wall.
    pic.FillRect(0.0f, 1120.0f, 1080.0f, 1400.0f,
                 Paint::Vertical(1120.0f, Hex(0x1e1812), 1400.0f, Hex(0x120e0a))
                     .Textured(0.2f, {5.0f, 120.0f}, 43u));
    pic.FillRect(0.0f, 1112.0f, 1080.0f, 1124.0f, Hex(0x2e261e));
    for (float x = 40.0f; x < 1080.0f; x += 180.0f) {
        pic.FillRect(x, 1160.0f, x + 140.0f, 1364.0f, Hex(0x080604, 0.35f));
    }
    kit::Floorboards(pic, 1400.0f, 1920.0f, Hex(0x2a1e14), 45u);
    // A crooked empty picture frame above the chair.
    Coverage& frame = pic.Shape();
    const std::array<Vec2, 4> outer{
        Vec2{70.0f, 520.0f}, {230.0f, 505.0f}, {245.0f, 730.0f}, {85.0f, 745.0f}};
    frame.Polygon(outer);
    frame.SetMode(Coverage::Mode::Cut);
    const std::array<Vec2, 4> inner{
        Vec2{92.0f, 540.0f}, {210.0f, 529.0f}, {222.0f, 708.0f}, {104.0f, 720.0f}};
    frame.Polygon(inner);
    pic.Fill(frame, Paint(Hex(0x2a2112)).Textured(0.3f, {8.0f, 8.0f}, 47u));

    DrawWindow(art);
    DrawCurtains(art);
    // Moonlight spills onto the floor.
    Coverage& spill = pic.Shape();
    const std::array<Vec2, 4> light{
        Vec2{330.0f, 1410.0f}, {760.0f, 1410.0f}, {620.0f, 1920.0f}, {60.0f, 1920.0f}};
    spill.Polygon(light, 60.0f);
    pic.Fill(spill, Hex(0x5a6c90, 0.16f), Blend::Add);
    DrawArmchair(art);
    DrawLamp(art);

    kit::Finish(pic, art.Seed(), Hex(0x6a7a84), 0.02f, 0.16f, 0.85f);

    // The face and the dark head around it, down to the neck, as drawn outside the glass, with
    // a margin for a finger at the edge.
    Coverage& answer = art.Mask().Shape();
    answer.Ellipse(kFace - Vec2{0.0f, 24.0f}, 66.0f, 84.0f);
    answer.Rect(kFace.x - 70.0f, kFace.y - 20.0f, kFace.x + 70.0f, kFace.y + 130.0f);
    answer.Grow(16);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
