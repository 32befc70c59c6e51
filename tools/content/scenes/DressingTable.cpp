// A dressing table in a bedroom at night: a lit lamp, perfume bottles and a hairbrush stand in
// front of a tall mirror. The room behind the viewer, a pale dressing gown hanging on its open
// door, the bottles and the brush are all in the mirror as they are, and so is the lamp, lit and
// under the same cream shade, but without the little pull chain that hangs from the real one.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kTableTop = 1120.0f;
constexpr float kMirrorX0 = 210.0f;
constexpr float kMirrorX1 = 870.0f;
constexpr float kMirrorY0 = 380.0f;
constexpr float kMirrorY1 = 1080.0f;
// The picture looks at the table from its left, so everything in the mirror sits this far to the
// right of the thing it reflects, a little higher and smaller (the glass is behind the table).
constexpr Vec2 kReflectionShift{230.0f, -40.0f};
constexpr float kReflectedScale = 0.9f;
constexpr Vec2 kLampBase{330.0f, kTableTop + 10.0f};
constexpr Vec2 kReflectedBase{kLampBase.x + kReflectionShift.x, kLampBase.y + kReflectionShift.y};
constexpr Vec2 kBottles{690.0f, kTableTop + 6.0f};
// Where the dressing gown hangs on the open door in the mirror.
constexpr Vec2 kGownHook{668.0f, 560.0f};

// A table lamp from its base: a turned stem and a pleated shade; `lit` gives a glowing shade, from
// `shadeTop` to `shadeBottom`, and a pool of light; `chain` hangs a brass pull chain with a bead
// from the right of the shade's rim.
void Lamp(Canvas& pic, Vec2 base, float scale, bool lit, bool chain,
          Colour shadeTop = Hex(0xffe8b8), Colour shadeBottom = Hex(0xf0b868)) {
    const float s = scale;
    Coverage& foot = pic.Shape();
    foot.Ellipse(base - Vec2{0.0f, 8.0f * s}, 60.0f * s, 16.0f * s, 1.5f);
    foot.Taper(base - Vec2{0.0f, 10.0f * s}, base - Vec2{0.0f, 170.0f * s}, 22.0f * s, 12.0f * s,
               1.5f);
    foot.Ellipse(base - Vec2{0.0f, 90.0f * s}, 26.0f * s, 30.0f * s, 1.5f);
    pic.Fill(foot,
             Paint::Linear(base - Vec2{60.0f * s, 0.0f}, lit ? Hex(0xc8a060) : Hex(0x6a5434),
                           base + Vec2{60.0f * s, 0.0f}, lit ? Hex(0x5a4020) : Hex(0x2a2014)));
    const float top = base.y - 300.0f * s;
    const float bottom = base.y - 160.0f * s;
    Coverage& shade = pic.Shape();
    const std::array<Vec2, 4> cone{Vec2{base.x - 58.0f * s, top},
                                   {base.x + 58.0f * s, top},
                                   {base.x + 105.0f * s, bottom},
                                   {base.x - 105.0f * s, bottom}};
    shade.Polygon(cone, 1.5f);
    shade.Ellipse({base.x, bottom}, 105.0f * s, 14.0f * s, 1.5f);
    if (lit) {
        pic.Fill(shade, Paint::Vertical(top, shadeTop, bottom, shadeBottom));
        pic.Glow({base.x, (top + bottom) * 0.5f}, 160.0f * s, Mix(shadeTop, Hex(0xffd890), 0.5f),
                 0.6f);
    } else {
        pic.Fill(shade, Paint::Vertical(top, Hex(0x5a5040), bottom, Hex(0x3a3020))
                            .Textured(0.08f, {6.0f, 60.0f}, 1403u));
    }
    Coverage& pleats = pic.Shape();
    for (int i = -3; i <= 3; ++i) {
        const float k = static_cast<float>(i) / 3.0f;
        pleats.Line({base.x + k * 55.0f * s, top}, {base.x + k * 100.0f * s, bottom}, 2.0f * s,
                    1.2f);
    }
    pic.Fill(pleats, Hex(0x000000, lit ? 0.08f : 0.18f));
    if (chain) {
        const Vec2 from{base.x + 72.0f * s, bottom + 8.0f * s};
        const Vec2 bead = from + Vec2{2.0f * s, 62.0f * s};
        Coverage& links = pic.Shape();
        links.Line(from, bead, 2.4f * s, 1.0f);
        links.Circle(bead + Vec2{0.0f, 5.0f * s}, 5.5f * s, 1.0f);
        pic.Fill(links, Hex(0xc8a860));
    }
}

// Three perfume bottles and a hairbrush; drawn in the room and again in the mirror.
void Bottles(Canvas& pic, Vec2 origin, float scale, float light) {
    const float s = scale;
    const std::array<float, 3> xs{0.0f, 70.0f, 150.0f};
    const std::array<float, 3> hs{110.0f, 150.0f, 90.0f};
    const std::array<Colour, 3> glass{Hex(0x6a2a4a), Hex(0x3a6a7a), Hex(0xb08a3a)};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const Vec2 b = origin + Vec2{xs[i] * s, 0.0f};
        Coverage& body = pic.Shape();
        body.RoundRect(b.x - 24.0f * s, b.y - hs[i] * s, b.x + 24.0f * s, b.y, 10.0f * s, 1.5f);
        body.Rect(b.x - 7.0f * s, b.y - (hs[i] + 26.0f) * s, b.x + 7.0f * s, b.y - hs[i] * s, 1.2f);
        pic.Fill(body, Paint::Linear(b - Vec2{24.0f * s, 0.0f}, Shade(glass[i], 1.6f * light),
                                     b + Vec2{24.0f * s, 0.0f}, Shade(glass[i], 0.5f * light)));
        Coverage& cap = pic.Shape();
        cap.Circle({b.x, b.y - (hs[i] + 34.0f) * s}, 12.0f * s, 1.2f);
        pic.Fill(cap, Shade(Hex(0xc0a060), light));
        Coverage& glint = pic.Shape();
        glint.Rect(b.x - 16.0f * s, b.y - (hs[i] - 12.0f) * s, b.x - 10.0f * s, b.y - 16.0f * s,
                   3.0f);
        pic.Fill(glint, Hex(0xffffff, 0.35f * light));
    }
    // The brush lies flat in front, its handle toward the lamp.
    Coverage& brush = pic.Shape();
    brush.Ellipse(origin + Vec2{260.0f * s, -14.0f * s}, 60.0f * s, 18.0f * s, 1.5f);
    brush.Taper(origin + Vec2{205.0f * s, -12.0f * s}, origin + Vec2{90.0f * s, -6.0f * s},
                16.0f * s, 12.0f * s, 1.5f);
    pic.Fill(brush, Shade(Hex(0x5a3a22), light));
}

// The bedroom behind the viewer, as the mirror shows it.
Canvas DrawReflection(StageArt& art) {
    const int w = static_cast<int>(kMirrorX1 - kMirrorX0);
    const int h = static_cast<int>(kMirrorY1 - kMirrorY0);
    const auto fw = static_cast<float>(w);
    const auto fh = static_cast<float>(h);
    const Vec2 origin{kMirrorX0, kMirrorY0};
    Canvas out(w, h, Hex(0x1a1614));
    out.FillAll(Paint::Vertical(0.0f, Hex(0x2a2420), fh, Hex(0x3a302a))
                    .Textured(0.1f, {40.0f, 40.0f}, 1411u));
    // The far wall's door, ajar onto a dark landing, and a framed picture.
    out.FillRect(fw * 0.62f, fh * 0.18f, fw * 0.92f, fh * 0.86f, Hex(0x4a3c30));
    out.FillRect(fw * 0.645f, fh * 0.2f, fw * 0.9f, fh * 0.86f,
                 Paint::Vertical(fh * 0.2f, Hex(0x0a0808), fh * 0.86f, Hex(0x141010)));
    Coverage& doorLeaf = out.Shape();
    const std::array<Vec2, 4> leaf{Vec2{fw * 0.645f, fh * 0.2f},
                                   {fw * 0.74f, fh * 0.23f},
                                   {fw * 0.74f, fh * 0.83f},
                                   {fw * 0.645f, fh * 0.86f}};
    doorLeaf.Polygon(leaf, 1.5f);
    out.Fill(doorLeaf, Hex(0x5a4a3a));
    // A pale dressing gown hung by its loop on a hook on the door: collar, shoulders, sleeves and
    // belt, nearly a person's height and the lightest thing in the dark doorway, where it looks
    // at first like someone standing behind the viewer.
    const Vec2 hook = kGownHook - origin;
    Coverage& peg = out.Shape();
    peg.Line(hook + Vec2{0.0f, 10.0f}, hook + Vec2{0.0f, 40.0f}, 4.0f, 1.2f);
    peg.Circle(hook + Vec2{0.0f, 10.0f}, 5.0f, 1.2f);
    out.Fill(peg, Hex(0x8a7a5a));
    Coverage& gown = out.Shape();
    gown.Ellipse(hook + Vec2{0.0f, 44.0f}, 26.0f, 10.0f, 2.0f);
    const std::array<Vec2, 6> body{hook + Vec2{-30.0f, 40.0f},  hook + Vec2{30.0f, 40.0f},
                                   hook + Vec2{44.0f, 150.0f},  hook + Vec2{40.0f, 236.0f},
                                   hook + Vec2{-40.0f, 236.0f}, hook + Vec2{-44.0f, 150.0f}};
    gown.Polygon(body, 3.0f);
    gown.Taper(hook + Vec2{-30.0f, 48.0f}, hook + Vec2{-40.0f, 170.0f}, 18.0f, 14.0f, 3.0f);
    gown.Taper(hook + Vec2{30.0f, 48.0f}, hook + Vec2{40.0f, 170.0f}, 18.0f, 14.0f, 3.0f);
    out.Fill(gown, Paint::Vertical(hook.y, Hex(0xc8bcb8), hook.y + 236.0f, Hex(0x6a6064))
                       .Textured(0.1f, {8.0f, 80.0f}, 1415u));
    Coverage& belt = out.Shape();
    belt.Line(hook + Vec2{-42.0f, 128.0f}, hook + Vec2{42.0f, 124.0f}, 6.0f, 1.5f);
    belt.Line(hook + Vec2{-6.0f, 126.0f}, hook + Vec2{-14.0f, 196.0f}, 5.0f, 1.5f);
    out.Fill(belt, Hex(0x8a7a7e));
    Coverage& frame = out.Shape();
    frame.Rect(fw * 0.12f, fh * 0.2f, fw * 0.38f, fh * 0.42f, 1.5f);
    out.Fill(frame, Hex(0x5a4a30));
    out.FillRect(fw * 0.14f, fh * 0.225f, fw * 0.36f, fh * 0.395f,
                 Paint::Vertical(fh * 0.225f, Hex(0x3a4a5a), fh * 0.395f, Hex(0x6a5a40)));
    // The foot of the bed, low across the reflection.
    Coverage& bed = out.Shape();
    bed.RoundRect(-20.0f, fh * 0.8f, fw * 0.55f, fh + 20.0f, 24.0f, 3.0f);
    out.Fill(bed, Paint::Vertical(fh * 0.8f, Hex(0x6a5a6a), fh, Hex(0x3a303a))
                      .Textured(0.12f, {30.0f, 10.0f}, 1413u));
    // The lamp's light, from in front of the mirror, still washes the glass.
    out.Glow(kLampBase - origin - Vec2{0.0f, 230.0f}, 420.0f, Hex(0x8a6a40), 0.35f);
    // The table's back edge, bottles and brush, a shade darker than the real ones.
    out.FillRect(0.0f, kReflectedBase.y - origin.y - 4.0f, fw, fh + 40.0f,
                 Paint::Vertical(kReflectedBase.y - origin.y, Hex(0x4a3424), fh, Hex(0x2a1e14)));
    Bottles(out, kBottles + kReflectionShift - origin, kReflectedScale, 0.75f);
    // And the lamp, lit, under the same shade a shade darker like everything the glass gives
    // back (the real lamp's light washes over it again), but with no chain hanging from it.
    Lamp(out, kReflectedBase - origin, kReflectedScale, true, false, Shade(Hex(0xffe8b8), 0.72f),
         Shade(Hex(0xf0b868), 0.72f));
    (void)art;
    return out;
}

void DrawMirror(StageArt& art) {
    Canvas& pic = art.Picture();
    const int w = static_cast<int>(kMirrorX1 - kMirrorX0);
    const int h = static_cast<int>(kMirrorY1 - kMirrorY0);
    Coverage& frame = pic.Shape();
    frame.RoundRect(kMirrorX0 - 34.0f, kMirrorY0 - 34.0f, kMirrorX1 + 34.0f, kMirrorY1 + 20.0f,
                    60.0f, 2.0f);
    pic.Fill(frame, Paint::Linear({kMirrorX0, kMirrorY0}, Hex(0x8a6a40), {kMirrorX1, kMirrorY1},
                                  Hex(0x3a2a18))
                        .Textured(0.2f, {10.0f, 10.0f}, 1421u));
    Canvas reflection = DrawReflection(art);
    Coverage glassShape(w, h);
    glassShape.RoundRect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), 40.0f, 1.5f);
    reflection.KeepInside(glassShape);
    pic.Blit(reflection, static_cast<int>(kMirrorX0), static_cast<int>(kMirrorY0));
    // A faint sheen across the glass.
    Coverage& sheen = pic.Shape();
    const std::array<Vec2, 4> band{Vec2{kMirrorX0 + 420.0f, kMirrorY0},
                                   {kMirrorX0 + 520.0f, kMirrorY0},
                                   {kMirrorX0 + 240.0f, kMirrorY1},
                                   {kMirrorX0 + 140.0f, kMirrorY1}};
    sheen.Polygon(band, 40.0f);
    sheen.Intersect([&] {
        Coverage inside(pic.Width(), pic.Height());
        inside.RoundRect(kMirrorX0, kMirrorY0, kMirrorX1, kMirrorY1, 40.0f, 1.5f);
        return inside;
    }());
    pic.Fill(sheen, Hex(0xffffff, 0.05f), Blend::Add);

    Coverage& region = art.Mask().Shape();
    region.RoundRect(kMirrorX0 - 34.0f, kMirrorY0 - 34.0f, kMirrorX1 + 34.0f, kMirrorY1 + 20.0f,
                     60.0f);
    art.PaintRegion("mirror", region);
    Coverage& gownRegion = art.Mask().Shape();
    gownRegion.Rect(kGownHook.x - 60.0f, kGownHook.y - 10.0f, kGownHook.x + 60.0f,
                    kGownHook.y + 250.0f);
    art.PaintRegion("dressing gown in the mirror", gownRegion);
}

void DrawTable(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillRect(60.0f, kTableTop, 1020.0f, kTableTop + 46.0f,
                 Paint::Vertical(kTableTop, Hex(0x7a5234), kTableTop + 46.0f, Hex(0x3a2414))
                     .Textured(0.15f, {90.0f, 6.0f}, 1431u));
    pic.FillRect(90.0f, kTableTop + 46.0f, 990.0f, 1560.0f,
                 Paint::Vertical(kTableTop + 46.0f, Hex(0x4a3020), 1560.0f, Hex(0x1a100a))
                     .Textured(0.15f, {8.0f, 140.0f}, 1433u));
    for (const float x : {130.0f, 570.0f}) {
        Coverage& drawer = pic.Shape();
        drawer.RoundRect(x, kTableTop + 80.0f, x + 380.0f, kTableTop + 250.0f, 8.0f, 2.0f);
        pic.Fill(drawer, Hex(0x000000, 0.25f));
        Coverage& knob = pic.Shape();
        knob.Circle({x + 190.0f, kTableTop + 165.0f}, 11.0f, 1.5f);
        pic.Fill(knob, Hex(0xc0a070));
    }
    for (const float x : {110.0f, 950.0f}) {
        Coverage& leg = pic.Shape();
        leg.Taper({x, 1560.0f}, {x + 4.0f, 1760.0f}, 36.0f, 22.0f, 1.5f);
        pic.Fill(leg, Hex(0x1a100a));
    }
    Coverage& shadow = pic.Shape();
    shadow.Ellipse({540.0f, 1780.0f}, 520.0f, 50.0f, 50.0f);
    pic.Fill(shadow, Hex(0x000000, 0.5f));
}

}  // namespace

void DressingTable(StageArt& art) {
    Canvas& pic = art.Picture();
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, 1600.0f, Hex(0x3a2e36), 1441u);
    // Wallpaper stripes, faint.
    for (float x = 0.0f; x < 1080.0f; x += 90.0f) {
        pic.FillRect(x, 0.0f, x + 40.0f, 1600.0f, Hex(0x000000, 0.06f));
    }
    kit::Floorboards(pic, 1600.0f, 1920.0f, Hex(0x2a1c14), 1443u);
    DrawMirror(art);
    DrawTable(art);
    // The real things on the table, lit by the lamp.
    pic.Glow(kLampBase - Vec2{0.0f, 230.0f}, 760.0f, Hex(0xa07040), 0.4f);
    Bottles(pic, kBottles, 1.0f, 1.0f);
    Lamp(pic, kLampBase, 1.0f, true, true);
    kit::Finish(pic, art.Seed(), Hex(0x3a3038), 0.0f, 0.1f, 0.85f);

    Coverage& lamp = art.Mask().Shape();
    lamp.Rect(kLampBase.x - 115.0f, kLampBase.y - 310.0f, kLampBase.x + 115.0f, kLampBase.y + 6.0f);
    art.PaintRegion("lamp", lamp);
    Coverage& bottles = art.Mask().Shape();
    bottles.Rect(kBottles.x - 40.0f, kTableTop - 190.0f, kBottles.x + 330.0f, kTableTop + 12.0f);
    art.PaintRegion("bottles and brush", bottles);

    // The reflected lamp, shade to foot.
    Coverage& answer = art.Mask().Shape();
    const float s = kReflectedScale;
    answer.Rect(kReflectedBase.x - 105.0f * s - 10.0f, kReflectedBase.y - 300.0f * s - 12.0f,
                kReflectedBase.x + 105.0f * s + 10.0f, kReflectedBase.y + 4.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
