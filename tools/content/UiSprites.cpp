#include "tools/content/UiSprites.h"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "tools/content/SceneKit.h"
#include "tools/content/StrokeFont.h"

namespace content {
namespace {

constexpr Colour kBone = Hex(0xd8cfc0);
constexpr Colour kTeal = Hex(0x5aa898);
constexpr Colour kAsh = Hex(0x8a8278);
constexpr float kPi = 3.14159265f;

float W(const Canvas& c) {
    return static_cast<float>(c.Width());
}
float H(const Canvas& c) {
    return static_cast<float>(c.Height());
}

// Blood drips hanging from wherever `from` covers the row `edge`: a tapering run and a drop.
void Drips(Coverage& drips, const Coverage& from, Random& random, float edge, float x0, float x1,
           int count, float maxLength, float width) {
    for (int i = 0; i < count * 4 && count > 0; ++i) {
        const float x = random.Range(x0, x1);
        const int px = static_cast<int>(x);
        const int py = static_cast<int>(edge) - 2;
        if (px < 0 || py < 0 || px >= from.Width() || py >= from.Height() ||
            from.At(px, py) < 0.5f) {
            continue;
        }
        const float length = random.Range(0.25f, 1.0f) * maxLength;
        const float w = width * random.Range(0.6f, 1.0f);
        drips.Taper({x, edge - 4.0f}, {x, edge + length}, w, w * 0.45f);
        drips.Circle({x, edge + length}, w * 0.55f);
        --count;
    }
}

void SoftGlow(Canvas& canvas, Vec2 centre, float radius, Colour colour) {
    Coverage& glow = canvas.Shape();
    glow.Circle(centre, radius);
    canvas.Fill(glow, Paint::Radial(centre, radius, colour, WithAlpha(colour, 0.0f)));
}

// A worn, dark rounded slab with a coloured rim and glow; the common look of buttons, banners
// and panels.
void Slab(Canvas& canvas, Random& random, float inset, float radius, Colour rim, Colour face,
          float drip) {
    const float x0 = inset;
    const float y0 = inset;
    const float x1 = W(canvas) - inset;
    const float y1 = H(canvas) - inset - drip;
    Coverage& glow = canvas.Shape();
    glow.RoundRect(x0 - inset * 0.5f, y0 - inset * 0.5f, x1 + inset * 0.5f, y1 + inset * 0.5f,
                   radius + inset * 0.5f, inset);
    canvas.Fill(glow, WithAlpha(rim, 0.35f));
    Coverage& body = canvas.Shape();
    body.RoundRect(x0, y0, x1, y1, radius, 1.5f);
    canvas.Fill(body, Paint::Vertical(y0, Shade(face, 1.6f), y1, Shade(face, 0.6f))
                          .Textured(0.25f, {18.0f, 18.0f}, 31u));
    // Scratches across the face.
    Coverage& scratches = canvas.Shape();
    for (int i = 0; i < 6; ++i) {
        const Vec2 a{random.Range(x0 + radius, x1 - radius), random.Range(y0 + 8.0f, y1 - 8.0f)};
        const Vec2 b = a + Vec2{random.Range(-60.0f, 60.0f), random.Range(-12.0f, 12.0f)};
        scratches.Line(a, b, 1.2f);
    }
    canvas.Fill(scratches, WithAlpha(kBone, 0.08f));
    Coverage& edge = canvas.Shape();
    edge.RoundRect(x0, y0, x1, y1, radius, 1.5f);
    edge.SetMode(Coverage::Mode::Cut);
    edge.RoundRect(x0 + 4.0f, y0 + 4.0f, x1 - 4.0f, y1 - 4.0f, radius - 4.0f, 1.5f);
    canvas.Fill(edge, rim);
    if (drip > 0.0f) {
        Coverage& bottom = canvas.Shape();
        bottom.RoundRect(x0, y0, x1, y1, radius, 1.5f);
        Coverage drips(canvas.Width(), canvas.Height());
        Drips(drips, bottom, random, y1, x0 + radius, x1 - radius, 6, drip - 6.0f, 12.0f);
        canvas.Fill(drips, Paint::Vertical(y1, rim, y1 + drip, Shade(rim, 0.6f)));
    }
}

void NextClearButton(Canvas& c, Random& r) {
    Slab(c, r, 14.0f, 40.0f, kTeal, Hex(0x142422), 0.0f);
}
void NextFailButton(Canvas& c, Random& r) {
    Slab(c, r, 14.0f, 40.0f, Hex(0xa01818), Hex(0x241010), 34.0f);
}
void GenericButton(Canvas& c, Random& r) {
    Slab(c, r, 12.0f, 34.0f, kAsh, Hex(0x1e1a1a), 0.0f);
}
void StartButton(Canvas& c, Random& r) {
    Slab(c, r, 16.0f, 50.0f, Hex(0xb01a14), Hex(0x2a0e0c), 48.0f);
}
void PanelBackground(Canvas& c, Random& r) {
    Slab(c, r, 10.0f, 36.0f, Hex(0x5a4a40), Hex(0x120e10), 0.0f);
    // Iron studs at the corners.
    for (const float x : {34.0f, W(c) - 34.0f}) {
        for (const float y : {34.0f, H(c) - 34.0f}) {
            Coverage& stud = c.Shape();
            stud.Circle({x, y}, 7.0f);
            c.Fill(stud, Paint::Radial({x - 2.0f, y - 2.0f}, 8.0f, Hex(0x8a7a6a), Hex(0x2a221c)));
        }
    }
}

// A banner of torn cloth with ragged top and bottom edges.
void Banner(Canvas& c, Random& r, Colour cloth, Colour rim, bool bleeding) {
    const float x0 = 30.0f;
    const float x1 = W(c) - 30.0f;
    const float y0 = 40.0f;
    const float y1 = H(c) - (bleeding ? 90.0f : 40.0f);
    std::vector<Vec2> outline;
    for (float x = x0; x <= x1; x += 40.0f) {
        outline.push_back({x, y0 + r.Range(-10.0f, 10.0f)});
    }
    for (float x = x1; x >= x0; x -= 40.0f) {
        outline.push_back({x, y1 + r.Range(-12.0f, 12.0f)});
    }
    Coverage& glow = c.Shape();
    glow.Polygon(outline, 30.0f);
    c.Fill(glow, WithAlpha(rim, 0.3f));
    Coverage& body = c.Shape();
    body.Polygon(outline, 1.5f);
    c.Fill(body, Paint::Vertical(y0, Shade(cloth, 1.5f), y1, Shade(cloth, 0.5f))
                     .Textured(0.3f, {40.0f, 10.0f}, 41u));
    Coverage& mist = c.Shape();
    mist.Polygon(outline, 1.5f);
    c.Fill(mist, Paint(WithAlpha(rim, 0.18f)).Textured(1.0f, {120.0f, 50.0f}, 43u));
    Coverage clip(c.Width(), c.Height());
    clip.Polygon(outline, 1.5f);
    Coverage& bands = c.Shape();
    bands.Rect(x0, y0 + 26.0f, x1, y0 + 32.0f);
    bands.Rect(x0, y1 - 32.0f, x1, y1 - 26.0f);
    bands.Intersect(clip);
    c.Fill(bands, WithAlpha(rim, 0.7f));
    if (bleeding) {
        Coverage& shape = c.Shape();
        shape.Polygon(outline, 1.5f);
        Coverage drips(c.Width(), c.Height());
        Drips(drips, shape, r, y1 - 10.0f, x0 + 20.0f, x1 - 20.0f, 9, 80.0f, 14.0f);
        c.Fill(drips, Paint::Vertical(y1, Shade(rim, 0.9f), y1 + 80.0f, Shade(rim, 0.5f)));
    }
}

void ClearBanner(Canvas& c, Random& r) {
    Banner(c, r, Hex(0x0e1a1a), kTeal, false);
}
void FailBanner(Canvas& c, Random& r) {
    Banner(c, r, Hex(0x1e0808), Hex(0xa01414), true);
}

// Lettering with a glow, a dark outline and a fill running from `top` to `bottom`.
void Lettering(Canvas& c, Random& r, std::string_view text, float unit, float stroke, float y,
               Colour top, Colour bottom, Colour glowColour, float drip) {
    // The same jitter stream for the glow, outline and fill, so the three layers line up.
    constexpr float kShake = 0.12f;
    const float x = (W(c) - StrokeFont::Width(text, unit)) * 0.5f;
    Random shake = r.Fork(1u);
    Coverage letters(c.Width(), c.Height());
    StrokeFont::Draw(letters, text, {x, y}, unit, stroke, &shake, kShake);
    Coverage glow(c.Width(), c.Height());
    Random same = r.Fork(1u);
    StrokeFont::Draw(glow, text, {x, y}, unit, stroke * 2.2f, &same, kShake);
    glow.Blur(static_cast<int>(stroke * 0.8f));
    c.Fill(glow, WithAlpha(glowColour, 0.55f));
    Coverage outline(c.Width(), c.Height());
    Random again = r.Fork(1u);
    StrokeFont::Draw(outline, text, {x, y}, unit, stroke + 8.0f, &again, kShake);
    c.Fill(outline, Hex(0x050304, 0.9f));
    const float baseline = y + StrokeFont::kHeight * unit;
    c.Fill(letters, Paint::Vertical(y, top, baseline, bottom).Textured(0.15f, {6.0f, 6.0f}, 47u));
    if (drip > 0.0f) {
        Coverage drips(c.Width(), c.Height());
        Drips(drips, letters, r, baseline, x, x + StrokeFont::Width(text, unit), 7, drip,
              stroke * 0.6f);
        c.Fill(drips, Paint::Vertical(baseline, bottom, baseline + drip, Shade(bottom, 0.6f)));
    }
}

void ClearTitle(Canvas& c, Random& r) {
    Lettering(c, r, "CLEAR", 26.0f, 22.0f, 40.0f, Hex(0xeef4e8), Hex(0x6ab4a0), kTeal, 0.0f);
}
void FailTitle(Canvas& c, Random& r) {
    Lettering(c, r, "FAIL", 26.0f, 22.0f, 30.0f, Hex(0xe05040), Hex(0x7a0a0a), Hex(0xa01010),
              60.0f);
}

void GameTitle(Canvas& c, Random& r) {
    SoftGlow(c, {W(c) * 0.5f, H(c) * 0.45f}, 420.0f, Hex(0x5a0a0a, 0.45f));
    Lettering(c, r, "HOLLOW", 24.0f, 20.0f, 70.0f, kBone, Hex(0x9a2a20), Hex(0x8a1010), 70.0f);
    Random second = r.Fork(2u);
    Lettering(c, second, "MERE", 24.0f, 20.0f, 290.0f, kBone, Hex(0x9a2a20), Hex(0x8a1010), 60.0f);
}

// Icons: a bone-coloured glyph on a dark round plate.
void Plate(Canvas& c) {
    const Vec2 centre{W(c) * 0.5f, H(c) * 0.5f};
    const float r = W(c) * 0.46f;
    Coverage& shadow = c.Shape();
    shadow.Circle(centre + Vec2{0.0f, 3.0f}, r, 6.0f);
    c.Fill(shadow, Hex(0x000000, 0.6f));
    Coverage& plate = c.Shape();
    plate.Circle(centre, r - 2.0f, 1.5f);
    c.Fill(plate,
           Paint::Radial(centre - Vec2{r * 0.3f, r * 0.3f}, r * 1.5f, Hex(0x2a2426), Hex(0x0a0808))
               .Textured(0.2f, {10.0f, 10.0f}, 51u));
    Coverage& rim = c.Shape();
    rim.Ring(centre, r - 3.0f, 3.0f);
    c.Fill(rim, Hex(0x6a1a16));
}

// Glyph coordinates are fractions of the icon's size.
Vec2 At(const Canvas& c, float x, float y) {
    return {x * W(c), y * H(c)};
}

void FillGlyph(Canvas& c, const Coverage& glyph, Colour colour = kBone) {
    c.Fill(glyph, Paint::Vertical(0.2f * H(c), colour, 0.8f * H(c), Shade(colour, 0.7f)));
}

void Padlock(Canvas& c, bool open) {
    Plate(c);
    const float s = W(c);
    Coverage& shackle = c.Shape();
    const Vec2 centre = At(c, open ? 0.6f : 0.5f, open ? 0.36f : 0.42f);
    shackle.Ring(centre, 0.15f * s, 0.07f * s);
    shackle.SetMode(Coverage::Mode::Cut);
    shackle.Rect(0.0f, centre.y, s, s);
    shackle.SetMode(Coverage::Mode::Add);
    shackle.Line(centre + Vec2{-0.15f * s, 0.0f},
                 centre + Vec2{-0.15f * s, open ? 0.02f * s : 0.1f * s}, 0.07f * s);
    shackle.Line(centre + Vec2{0.15f * s, 0.0f}, centre + Vec2{0.15f * s, 0.1f * s}, 0.07f * s);
    FillGlyph(c, shackle, kAsh);
    Coverage& body = c.Shape();
    body.RoundRect(0.28f * s, 0.46f * s, 0.72f * s, 0.78f * s, 0.05f * s);
    body.SetMode(Coverage::Mode::Cut);
    body.Circle(At(c, 0.5f, 0.58f), 0.045f * s);
    body.Line(At(c, 0.5f, 0.6f), At(c, 0.5f, 0.69f), 0.04f * s);
    FillGlyph(c, body);
}

void LockIcon(Canvas& c, Random&) {
    Padlock(c, false);
}
void UnlockIcon(Canvas& c, Random&) {
    Padlock(c, true);
}

void ClearedIcon(Canvas& c, Random&) {
    Plate(c);
    SoftGlow(c, At(c, 0.5f, 0.5f), 0.4f * W(c), WithAlpha(kTeal, 0.4f));
    Coverage& tick = c.Shape();
    const std::array<Vec2, 3> mark{At(c, 0.27f, 0.52f), At(c, 0.44f, 0.68f), At(c, 0.74f, 0.33f)};
    tick.Polyline(mark, 0.1f * W(c));
    FillGlyph(c, tick, Hex(0xb8e0d0));
}

void Speaker(Coverage& glyph, const Canvas& c) {
    glyph.Rect(0.2f * W(c), 0.4f * H(c), 0.34f * W(c), 0.6f * H(c));
    kit::Quad(glyph, At(c, 0.32f, 0.4f), At(c, 0.52f, 0.24f), At(c, 0.52f, 0.76f),
              At(c, 0.32f, 0.6f));
}

void MuteOnIcon(Canvas& c, Random&) {
    Plate(c);
    Coverage& glyph = c.Shape();
    Speaker(glyph, c);
    FillGlyph(c, glyph);
    Coverage& cross = c.Shape();
    cross.Line(At(c, 0.6f, 0.38f), At(c, 0.8f, 0.62f), 0.07f * W(c));
    cross.Line(At(c, 0.8f, 0.38f), At(c, 0.6f, 0.62f), 0.07f * W(c));
    FillGlyph(c, cross, Hex(0xc03a30));
}

void MuteOffIcon(Canvas& c, Random&) {
    Plate(c);
    Coverage& glyph = c.Shape();
    Speaker(glyph, c);
    for (const float r : {0.14f, 0.26f}) {
        glyph.Ring(At(c, 0.5f, 0.5f), r * W(c), 0.05f * W(c));
    }
    glyph.SetMode(Coverage::Mode::Cut);
    glyph.Rect(0.0f, 0.0f, 0.55f * W(c), H(c));
    glyph.SetMode(Coverage::Mode::Add);
    Speaker(glyph, c);
    FillGlyph(c, glyph);
}

void SettingsIcon(Canvas& c, Random&) {
    Plate(c);
    const Vec2 centre = At(c, 0.5f, 0.5f);
    std::array<Vec2, 32> gear{};
    for (std::size_t i = 0; i < gear.size(); ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(gear.size()) * 2.0f * kPi;
        const float r = (i / 2) % 2 == 0 ? 0.3f : 0.22f;
        gear[i] = centre + Vec2{std::cos(a), std::sin(a)} * (r * W(c));
    }
    Coverage& glyph = c.Shape();
    glyph.Polygon(gear, 1.2f);
    glyph.SetMode(Coverage::Mode::Cut);
    glyph.Circle(centre, 0.1f * W(c));
    FillGlyph(c, glyph);
}

void ShareIcon(Canvas& c, Random&) {
    Plate(c);
    const std::array<Vec2, 3> nodes{At(c, 0.66f, 0.3f), At(c, 0.32f, 0.5f), At(c, 0.66f, 0.7f)};
    Coverage& glyph = c.Shape();
    glyph.Line(nodes[0], nodes[1], 0.05f * W(c));
    glyph.Line(nodes[1], nodes[2], 0.05f * W(c));
    for (const Vec2 n : nodes) {
        glyph.Circle(n, 0.09f * W(c));
    }
    FillGlyph(c, glyph);
}

void BackIcon(Canvas& c, Random&) {
    Plate(c);
    Coverage& glyph = c.Shape();
    const std::array<Vec2, 3> chevron{At(c, 0.5f, 0.28f), At(c, 0.28f, 0.5f), At(c, 0.5f, 0.72f)};
    glyph.Polyline(chevron, 0.09f * W(c));
    glyph.Line(At(c, 0.3f, 0.5f), At(c, 0.72f, 0.5f), 0.09f * W(c));
    FillGlyph(c, glyph);
}

void RecordIcon(Canvas& c, Random&) {
    Plate(c);
    // An open book of records.
    Coverage& pages = c.Shape();
    kit::Quad(pages, At(c, 0.2f, 0.32f), At(c, 0.48f, 0.36f), At(c, 0.48f, 0.72f),
              At(c, 0.2f, 0.68f));
    kit::Quad(pages, At(c, 0.52f, 0.36f), At(c, 0.8f, 0.32f), At(c, 0.8f, 0.68f),
              At(c, 0.52f, 0.72f));
    FillGlyph(c, pages);
    Coverage& lines = c.Shape();
    for (int i = 0; i < 3; ++i) {
        const float y = 0.45f + 0.08f * static_cast<float>(i);
        lines.Line(At(c, 0.26f, y), At(c, 0.43f, y + 0.02f), 0.025f * W(c));
        lines.Line(At(c, 0.57f, y + 0.02f), At(c, 0.74f, y), 0.025f * W(c));
    }
    c.Fill(lines, Hex(0x3a2a24));
}

void MenuBackground(Canvas& c, Random& r) {
    c.FillAll(Paint::Vertical(0.0f, Hex(0x05060c), 1300.0f, Hex(0x2a1e2e)));
    kit::Stars(c, r, 220, 0.0f, 0.0f, W(c), 1000.0f);
    kit::Moon(c, {770.0f, 430.0f}, 150.0f, 61u);
    FogLayer clouds;
    clouds.colour = Hex(0x2a2a3a);
    clouds.cell = {380.0f, 110.0f};
    clouds.densityTop = 0.5f;
    clouds.densityBottom = 0.2f;
    clouds.seed = 63u;
    c.Fog(clouds);
    // Bats across the moon.
    Coverage& bats = c.Shape();
    for (int i = 0; i < 5; ++i) {
        const Vec2 p{r.Range(600.0f, 950.0f), r.Range(300.0f, 600.0f)};
        const float s = r.Range(10.0f, 18.0f);
        const std::array<Vec2, 5> wing{p + Vec2{-2.0f * s, -0.6f * s}, p + Vec2{-0.8f * s, 0.0f}, p,
                                       p + Vec2{0.8f * s, 0.0f}, p + Vec2{2.0f * s, -0.6f * s}};
        bats.Polyline(wing, 0.35f * s);
    }
    c.Fill(bats, Hex(0x040306));
    // The house on its hill.
    const Colour black = Hex(0x050407);
    Coverage& hill = c.Shape();
    const std::array<Vec2, 6> ridge{Vec2{0.0f, 1420.0f}, {300.0f, 1360.0f},  {640.0f, 1340.0f},
                                    {1080.0f, 1400.0f},  {1080.0f, 1920.0f}, {0.0f, 1920.0f}};
    hill.Polygon(ridge, 2.0f);
    hill.Rect(300.0f, 1000.0f, 820.0f, 1380.0f);  // main block
    const std::array<Vec2, 3> gable{Vec2{280.0f, 1010.0f}, {560.0f, 760.0f}, {840.0f, 1010.0f}};
    hill.Polygon(gable);
    hill.Rect(210.0f, 800.0f, 330.0f, 1390.0f);  // tower
    const std::array<Vec2, 3> spire{Vec2{190.0f, 810.0f}, {270.0f, 560.0f}, {350.0f, 810.0f}};
    hill.Polygon(spire);
    hill.Rect(700.0f, 780.0f, 740.0f, 900.0f);    // chimney
    hill.Rect(820.0f, 1120.0f, 960.0f, 1385.0f);  // wing
    const std::array<Vec2, 3> wingRoof{Vec2{800.0f, 1130.0f}, {890.0f, 1040.0f}, {980.0f, 1130.0f}};
    hill.Polygon(wingRoof);
    hill.Line({270.0f, 560.0f}, {270.0f, 520.0f}, 6.0f);
    c.Fill(hill, black);
    // A few windows, most dark, two with a dim light.
    struct Pane {
        float x, y;
        bool lit;
    };
    constexpr std::array<Pane, 9> kPanes{{{350.0f, 1080.0f, false},
                                          {450.0f, 1080.0f, true},
                                          {630.0f, 1080.0f, false},
                                          {730.0f, 1080.0f, false},
                                          {350.0f, 1230.0f, false},
                                          {730.0f, 1230.0f, true},
                                          {250.0f, 900.0f, false},
                                          {540.0f, 900.0f, false},
                                          {870.0f, 1190.0f, false}}};
    for (const Pane& p : kPanes) {
        if (p.lit) {
            c.Glow({p.x + 22.0f, p.y + 35.0f}, 90.0f, Hex(0x8a5a1a), 0.4f);
        }
        c.FillRect(p.x, p.y, p.x + 44.0f, p.y + 70.0f, p.lit ? Hex(0x9a6a24) : Hex(0x15121a));
        c.FillRect(p.x + 20.0f, p.y, p.x + 24.0f, p.y + 70.0f, black);
        c.FillRect(p.x, p.y + 33.0f, p.x + 44.0f, p.y + 37.0f, black);
    }
    c.FillRect(520.0f, 1270.0f, 600.0f, 1380.0f, Hex(0x0e0a0c));
    // Dead trees at both sides and fog over the ground.
    Coverage& trees = c.Shape();
    kit::Tree(trees, r, {70.0f, 1650.0f}, 1250.0f, 56.0f);
    kit::Tree(trees, r, {1020.0f, 1600.0f}, 1050.0f, 46.0f);
    c.Fill(trees, black);
    kit::Finish(c, 65u, Hex(0x6a6a7a), 0.0f, 0.45f, 0.8f);
}

void TalkBubble(Canvas& c, Random&) {
    const float x0 = 14.0f;
    const float y0 = 14.0f;
    const float x1 = W(c) - 14.0f;
    const float y1 = H(c) - 64.0f;
    Coverage& shape = c.Shape();
    shape.RoundRect(x0, y0, x1, y1, 40.0f, 1.5f);
    kit::Quad(shape, {110.0f, y1 - 10.0f}, {190.0f, y1 - 10.0f}, {120.0f, H(c) - 12.0f},
              {100.0f, y1 - 2.0f}, 1.5f);
    c.Fill(shape, Paint::Vertical(y0, Hex(0x221c24, 0.95f), y1, Hex(0x0e0a10, 0.95f))
                      .Textured(0.2f, {30.0f, 30.0f}, 71u));
    Coverage& rim = c.Shape();
    rim.RoundRect(x0, y0, x1, y1, 40.0f, 1.5f);
    kit::Quad(rim, {110.0f, y1 - 10.0f}, {190.0f, y1 - 10.0f}, {120.0f, H(c) - 12.0f},
              {100.0f, y1 - 2.0f}, 1.5f);
    rim.SetMode(Coverage::Mode::Cut);
    rim.RoundRect(x0 + 4.0f, y0 + 4.0f, x1 - 4.0f, y1 - 4.0f, 36.0f, 1.5f);
    kit::Quad(rim, {116.0f, y1 - 14.0f}, {178.0f, y1 - 14.0f}, {121.0f, H(c) - 22.0f},
              {108.0f, y1 - 6.0f}, 1.5f);
    c.Fill(rim, WithAlpha(kBone, 0.65f));
}

void WhitePixel(Canvas& c, Random&) {
    c.FillAll(Hex(0xffffff));
}

void TouchRing(Canvas& c, Random&) {
    const Vec2 centre{W(c) * 0.5f, H(c) * 0.5f};
    Coverage& glow = c.Shape();
    glow.Ring(centre, 100.0f, 14.0f, 30.0f);
    c.Fill(glow, Hex(0xffffff, 0.45f));
    Coverage& ring = c.Shape();
    ring.Ring(centre, 100.0f, 12.0f, 1.5f);
    c.Fill(ring, Hex(0xffffff));
}

void Sparkle(Canvas& c, Random&) {
    const Vec2 centre{W(c) * 0.5f, H(c) * 0.5f};
    SoftGlow(c, centre, 50.0f, Hex(0xffffff, 0.5f));
    std::array<Vec2, 8> star{};
    for (std::size_t i = 0; i < star.size(); ++i) {
        const float a = static_cast<float>(i) * kPi * 0.25f - kPi * 0.5f;
        const float r = i % 2 == 0 ? 60.0f : 11.0f;
        star[i] = centre + Vec2{std::cos(a), std::sin(a)} * r;
    }
    Coverage& shape = c.Shape();
    shape.Polygon(star, 1.5f);
    c.Fill(shape, Hex(0xffffff));
}

// The closing dialogue's speaker: a candle burning low in the dark, seen close.
void VoicePortrait(Canvas& c, Random&) {
    const float w = W(c);
    const float h = H(c);
    Coverage& back = c.Shape();
    back.RoundRect(6.0f, 6.0f, w - 6.0f, h - 6.0f, 28.0f, 2.0f);
    c.Fill(back, Paint::Radial({w * 0.5f, h * 0.42f}, w * 0.75f, Hex(0x3a2a1c), Hex(0x0a0708)));
    SoftGlow(c, {w * 0.5f, h * 0.36f}, w * 0.42f, Hex(0xffb060, 0.35f));
    // Wax: a short column with a soft rim of melt at its top.
    Coverage& wax = c.Shape();
    wax.RoundRect(w * 0.38f, h * 0.5f, w * 0.62f, h + 20.0f, 10.0f, 2.0f);
    wax.Ellipse({w * 0.5f, h * 0.5f}, w * 0.12f, h * 0.03f, 2.0f);
    c.Fill(wax, Paint::Linear({w * 0.38f, 0.0f}, Hex(0xb8a890), {w * 0.62f, 0.0f}, Hex(0x6a5c4c)));
    Coverage& drip = c.Shape();
    drip.Taper({w * 0.41f, h * 0.5f}, {w * 0.41f, h * 0.66f}, 9.0f, 5.0f, 2.0f);
    drip.Taper({w * 0.57f, h * 0.5f}, {w * 0.57f, h * 0.6f}, 8.0f, 4.0f, 2.0f);
    c.Fill(drip, Hex(0xd8cbb0, 0.8f));
    Coverage& wick = c.Shape();
    wick.Line({w * 0.5f, h * 0.5f}, {w * 0.505f, h * 0.44f}, 3.0f, 1.0f);
    c.Fill(wick, Hex(0x1a1210));
    // Flame: an outer orange teardrop, blurred, round a pale core.
    Coverage& flame = c.Shape();
    flame.Ellipse({w * 0.5f, h * 0.37f}, w * 0.055f, h * 0.1f, 2.0f);
    flame.Blur(3);
    c.Fill(flame, Paint::Vertical(h * 0.26f, Hex(0xff8a30, 0.9f), h * 0.46f, Hex(0xffd080)));
    Coverage& core = c.Shape();
    core.Ellipse({w * 0.5f, h * 0.4f}, w * 0.022f, h * 0.045f, 2.0f);
    c.Fill(core, Hex(0xfff4d8));
    kit::Finish(c, 91u, Hex(0x2a1e18), 0.0f, 0.3f, 0.5f);
}

}  // namespace

std::span<const UiSprite> UiSprites() {
    static const std::array<UiSprite, 25> kSprites{{
        {"Button_NextClear", 480, 160, &NextClearButton},
        {"Button_NextFail", 480, 190, &NextFailButton},
        {"Button", 400, 140, &GenericButton},
        {"Button_Start", 560, 230, &StartButton},
        {"Banner_Clear", 1000, 360, &ClearBanner},
        {"Banner_Fail", 1000, 400, &FailBanner},
        {"ResultTitle_Clear", 760, 240, &ClearTitle},
        {"ResultTitle_Fail", 600, 300, &FailTitle},
        {"Icon_Lock", 160, 160, &LockIcon},
        {"Icon_Unlock", 160, 160, &UnlockIcon},
        {"Icon_Cleared", 160, 160, &ClearedIcon},
        {"Icon_MuteOn", 128, 128, &MuteOnIcon},
        {"Icon_MuteOff", 128, 128, &MuteOffIcon},
        {"Icon_Settings", 128, 128, &SettingsIcon},
        {"Icon_Share", 128, 128, &ShareIcon},
        {"Icon_Back", 128, 128, &BackIcon},
        {"Icon_Record", 128, 128, &RecordIcon},
        {"Panel", 600, 600, &PanelBackground},
        {"MenuBackground", 1080, 1920, &MenuBackground},
        {"Title", 1024, 512, &GameTitle},
        {"TalkBubble", 640, 280, &TalkBubble},
        {"WhitePixel", 8, 8, &WhitePixel},
        {"TouchRing", 256, 256, &TouchRing},
        {"Sparkle", 128, 128, &Sparkle},
        {"Portrait_Voice", 256, 256, &VoicePortrait},
    }};
    return kSprites;
}

}  // namespace content
