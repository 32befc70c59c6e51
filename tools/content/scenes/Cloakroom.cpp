// A cloakroom after the party: ten coats crowded on a row of hooks under a hat shelf, boots
// under the bench, an umbrella in its stand. A green knitted glove hangs by its fingers out of
// one coat's pocket, and a raincoat still drips onto the floor. Every sleeve hangs empty but two:
// out of the cuffs of one coat come the fingers of a pair of grey hands, as limp as the cloth, in
// the shadow of the coats around it.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kHookY = 400.0f;
constexpr float kCoatLength = 640.0f;
// The coats hang closer than they are wide, each half behind the next one on its right.
constexpr std::array<float, 10> kCoatX{80.0f,  182.0f, 284.0f, 386.0f, 488.0f,
                                       590.0f, 692.0f, 794.0f, 896.0f, 998.0f};
constexpr std::array<Colour, 10> kCloth{Hex(0x5a4a34), Hex(0x4a3422), Hex(0x1e1e22), Hex(0x48484c),
                                        Hex(0x2a3040), Hex(0x3a3a3c), Hex(0x2c2c2e), Hex(0x4a5a62),
                                        Hex(0x303a30), Hex(0x3a2a22)};
constexpr std::size_t kWithHands = 6;
constexpr std::size_t kWithGlove = 2;
constexpr std::size_t kDripping = 7;  // the blue-grey raincoat
constexpr float kBenchY = 1330.0f;

// A coat on its hook: narrow shoulders on the hanger, a body that widens to the hem and the
// sleeves hanging at its sides. `cuffs` receives where each sleeve ends.
void CoatShape(Coverage& shape, float x, float grow, std::array<Vec2, 2>* cuffs = nullptr) {
    const float top = kHookY + 20.0f;
    const float hem = kHookY + kCoatLength;
    const std::array<Vec2, 6> body{
        Vec2{x - 42.0f - grow, top},     {x + 42.0f + grow, top},
        {x + 56.0f + grow, top + 60.0f}, {x + 60.0f + grow, hem + grow},
        {x - 60.0f - grow, hem + grow},  {x - 56.0f - grow, top + 60.0f}};
    shape.Polygon(body, 2.0f);
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 shoulder{x + side * 50.0f, top + 30.0f};
        const Vec2 cuff{x + side * 58.0f, top + 360.0f};
        shape.Taper(shoulder, cuff, 40.0f + grow * 2.0f, 32.0f + grow * 2.0f, 2.0f);
        if (cuffs != nullptr) {
            (*cuffs)[side < 0.0f ? 0 : 1] = cuff;
        }
    }
}

void DrawRoom(Canvas& pic) {
    pic.FillRect(0.0f, 0.0f, 1080.0f, 1420.0f,
                 Paint::Vertical(0.0f, Hex(0x1a1410), 1420.0f, Hex(0x3a2c20))
                     .Textured(0.18f, {10.0f, 200.0f}, 2701u));
    for (float x = 0.0f; x < 1080.0f; x += 135.0f) {
        pic.FillRect(x, 0.0f, x + 4.0f, 1420.0f, Hex(0x000000, 0.3f));
    }
    pic.FillRect(0.0f, 1420.0f, 1080.0f, 1920.0f,
                 Paint::Vertical(1420.0f, Hex(0x1a120c), 1920.0f, Hex(0x2e2218))
                     .Textured(0.25f, {200.0f, 6.0f}, 2703u));
    pic.FillRect(0.0f, 1400.0f, 1080.0f, 1426.0f, Hex(0x140e0a));
    // The hat shelf on its brackets and the rail of hooks below it.
    Coverage& shelf = pic.Shape();
    shelf.Rect(20.0f, 300.0f, 1060.0f, 326.0f);
    for (const float x : {60.0f, 520.0f, 1000.0f}) {
        shelf.Curve({x, 326.0f}, {x, 380.0f}, {x + 40.0f, 380.0f}, 12.0f, 8.0f);
    }
    shelf.Rect(20.0f, kHookY - 30.0f, 1060.0f, kHookY - 8.0f);
    pic.Fill(shelf, Paint::Vertical(300.0f, Hex(0x5a4028), kHookY, Hex(0x22160c))
                        .Textured(0.2f, {90.0f, 3.0f}, 2705u));
    Coverage& shadow = pic.Shape();
    shadow.Rect(20.0f, 326.0f, 1060.0f, 370.0f, 20.0f);
    pic.Fill(shadow, Hex(0x000000, 0.45f));
}

void DrawCoat(Canvas& pic, std::size_t i) {
    const float x = kCoatX[i];
    const Colour cloth = kCloth[i];
    Coverage& hook = pic.Shape();
    hook.Curve({x, kHookY - 18.0f}, {x + 10.0f, kHookY + 20.0f}, {x - 6.0f, kHookY + 24.0f}, 6.0f,
               5.0f);
    pic.Fill(hook, Hex(0x8a7a5a));
    Coverage& fall = pic.Shape();
    CoatShape(fall, x + 8.0f, 6.0f);
    fall.Blur(10);
    pic.Fill(fall, Hex(0x000000, 0.45f));
    Coverage& coat = pic.Shape();
    CoatShape(coat, x, 0.0f);
    pic.Fill(coat, Paint::Linear({x - 70.0f, 0.0f}, Shade(cloth, 1.5f), {x + 70.0f, 0.0f},
                                 Shade(cloth, 0.55f))
                       .Textured(0.22f, {5.0f, 60.0f}, 2707u + static_cast<std::uint32_t>(i)));
    // Folds falling from the shoulders, the lapels and a row of buttons.
    Coverage& folds = pic.Shape();
    for (const float dx : {-30.0f, 14.0f, 40.0f}) {
        folds.Taper({x + dx * 0.5f, kHookY + 120.0f}, {x + dx, kHookY + kCoatLength - 10.0f}, 3.0f,
                    7.0f, 6.0f);
    }
    for (const float side : {-1.0f, 1.0f}) {
        folds.Line({x + side * 50.0f, kHookY + 70.0f}, {x + side * 60.0f, kHookY + 380.0f}, 3.0f,
                   3.0f);
    }
    pic.Fill(folds, Hex(0x000000, 0.35f));
    Coverage& lapels = pic.Shape();
    const std::array<Vec2, 3> left{
        Vec2{x - 30.0f, kHookY + 24.0f}, {x - 4.0f, kHookY + 190.0f}, {x - 44.0f, kHookY + 90.0f}};
    const std::array<Vec2, 3> right{
        Vec2{x + 30.0f, kHookY + 24.0f}, {x + 4.0f, kHookY + 190.0f}, {x + 44.0f, kHookY + 90.0f}};
    lapels.Polygon(left, 1.5f);
    lapels.Polygon(right, 1.5f);
    pic.Fill(lapels, Shade(cloth, 0.7f));
    Coverage& buttons = pic.Shape();
    for (int k = 0; k < 3; ++k) {
        buttons.Circle({x + 2.0f, kHookY + 230.0f + 90.0f * static_cast<float>(k)}, 5.0f);
    }
    pic.Fill(buttons, Hex(0x0a0806, 0.9f));
    std::array<Vec2, 2> cuffs{};
    Coverage& sleeves = pic.Shape();
    CoatShape(sleeves, x, 0.0f, &cuffs);
    // Each sleeve ends in a turned-back cuff: a band a shade lighter than the sleeve, its seam
    // dark above it, and the sleeve's dark mouth at its lower edge, so that a cuff never reads
    // as a pocket slit.
    for (const Vec2 cuff : cuffs) {
        Coverage& band = pic.Shape();
        band.RoundRect(cuff.x - 19.0f, cuff.y - 34.0f, cuff.x + 19.0f, cuff.y + 2.0f, 5.0f, 1.5f);
        pic.Fill(band, Paint::Linear(cuff - Vec2{19.0f, 0.0f}, Shade(cloth, 1.45f),
                                     cuff + Vec2{19.0f, 0.0f}, Shade(cloth, 0.8f)));
        Coverage& seam = pic.Shape();
        seam.Line(cuff + Vec2{-19.0f, -34.0f}, cuff + Vec2{19.0f, -34.0f}, 3.0f, 1.2f);
        pic.Fill(seam, Hex(0x000000, 0.7f));
        Coverage& opening = pic.Shape();
        opening.Ellipse(cuff + Vec2{0.0f, 1.0f}, 16.0f, 4.0f, 1.5f);
        pic.Fill(opening, Hex(0x050404, 0.9f));
    }
    if (i == kWithHands) {
        // Grey hands, fingers loose, hanging out of both cuffs, the palms still in the sleeves:
        // dead skin, pale against the charcoal cloth, shaded only where it leaves the sleeve.
        for (const Vec2 cuff : cuffs) {
            Coverage& hand = pic.Shape();
            kit::Hand(hand, cuff + Vec2{0.0f, -20.0f}, 1.5707963f, 48.0f, 0.35f);
            hand.SetMode(Coverage::Mode::Cut);
            hand.Rect(cuff.x - 40.0f, cuff.y - 80.0f, cuff.x + 40.0f, cuff.y + 1.0f);
            pic.Fill(hand, Paint::Vertical(cuff.y, Hex(0x8a8e8a), cuff.y + 30.0f, Hex(0xb4b8b0)));
            Coverage& shade = pic.Shape();
            shade.Ellipse(cuff + Vec2{0.0f, 4.0f}, 15.0f, 5.0f, 4.0f);
            pic.Fill(shade, Hex(0x000000, 0.35f));
        }
    }
}

// A green knitted glove stuffed into a hip pocket: the welt of the pocket across the coat, the
// glove's striped rib cuff pushed down into the slit, and its empty fingers, side by side and
// blunt, hanging out over the welt.
void DrawGlove(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 slit{kCoatX[kWithGlove] + 18.0f, kHookY + 470.0f};
    Coverage& welt = pic.Shape();
    welt.RoundRect(slit.x - 34.0f, slit.y - 12.0f, slit.x + 34.0f, slit.y + 4.0f, 3.0f, 1.5f);
    pic.Fill(welt, Paint::Vertical(slit.y - 12.0f, Shade(kCloth[kWithGlove], 2.2f), slit.y + 4.0f,
                                   Shade(kCloth[kWithGlove], 1.2f)));
    Coverage& mouth = pic.Shape();
    mouth.Line(slit + Vec2{-32.0f, -12.0f}, slit + Vec2{32.0f, -12.0f}, 4.0f, 1.2f);
    pic.Fill(mouth, Hex(0x000000, 0.85f));
    // The rib cuff, folded up out of the pocket above the welt's top edge.
    Coverage& cuff = pic.Shape();
    cuff.RoundRect(slit.x - 18.0f, slit.y - 30.0f, slit.x + 18.0f, slit.y - 12.0f, 3.0f, 1.2f);
    pic.Fill(cuff, Paint(Hex(0x2a4a34)).Textured(0.3f, {3.0f, 40.0f}, 2721u));
    Coverage& stripe = pic.Shape();
    stripe.Rect(slit.x - 18.0f, slit.y - 24.0f, slit.x + 18.0f, slit.y - 20.0f, 1.0f);
    pic.Fill(stripe, Hex(0xc8bca0, 0.9f));
    // The back of the hand and the four fingers hang down over the welt, flat and empty, with
    // the thumb folded against them.
    Coverage& fingers = pic.Shape();
    fingers.RoundRect(slit.x - 20.0f, slit.y - 2.0f, slit.x + 20.0f, slit.y + 22.0f, 6.0f, 1.2f);
    for (int k = 0; k < 4; ++k) {
        const float fx = slit.x - 15.0f + 10.0f * static_cast<float>(k);
        const float length = k == 0 ? 36.0f : (k == 3 ? 38.0f : 46.0f);
        fingers.Line({fx, slit.y + 12.0f}, {fx, slit.y + length}, 9.5f, 1.2f);
    }
    fingers.Line({slit.x + 18.0f, slit.y + 4.0f}, {slit.x + 24.0f, slit.y + 20.0f}, 9.0f, 1.2f);
    pic.Fill(fingers, Paint::Vertical(slit.y, Hex(0x34604a), slit.y + 46.0f, Hex(0x1e3a2a))
                          .Textured(0.18f, {2.0f, 3.0f}, 2719u));
    Coverage& seams = pic.Shape();
    for (int k = 1; k < 4; ++k) {
        const float fx = slit.x - 20.0f + 10.0f * static_cast<float>(k);
        seams.Line({fx, slit.y + 18.0f}, {fx, slit.y + 34.0f}, 1.2f, 1.0f);
    }
    pic.Fill(seams, Hex(0x0a140e, 0.7f));
    Coverage& region = art.Mask().Shape();
    region.Rect(slit.x - 60.0f, slit.y - 60.0f, slit.x + 60.0f, slit.y + 60.0f);
    art.PaintRegion("glove in a pocket", region);
}

// The raincoat came in from the rain: water runs off its hem in drops onto a puddle.
void DrawDrips(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x = kCoatX[kDripping];
    const float hem = kHookY + kCoatLength;
    Coverage& wet = pic.Shape();
    wet.Rect(x - 58.0f, hem - 140.0f, x + 58.0f, hem, 30.0f);
    pic.Fill(wet, Hex(0x000000, 0.25f));
    Coverage& drops = pic.Shape();
    for (const float dx : {-40.0f, -8.0f, 30.0f}) {
        drops.Taper({x + dx, hem}, {x + dx, hem + 22.0f}, 6.0f, 2.0f, 1.5f);
        drops.Circle({x + dx * 0.9f, hem + 120.0f + dx}, 3.5f, 1.5f);
    }
    pic.Fill(drops, Hex(0x8aa0b0, 0.7f));
    Coverage& puddle = pic.Shape();
    puddle.Ellipse({x - 6.0f, 1480.0f}, 100.0f, 16.0f, 10.0f);
    puddle.Ellipse({x + 50.0f, 1488.0f}, 50.0f, 10.0f, 8.0f);
    pic.Fill(puddle, Paint::Linear({x - 110.0f, 0.0f}, Hex(0x4a5662, 0.3f), {x + 110.0f, 0.0f},
                                   Hex(0x0a0e12, 0.4f)));
    Coverage& glint = pic.Shape();
    glint.Ellipse({x - 30.0f, 1476.0f}, 36.0f, 3.0f, 2.0f);
    pic.Fill(glint, Hex(0xb0c0cc, 0.2f));
    Coverage& region = art.Mask().Shape();
    region.Rect(x - 120.0f, hem - 10.0f, x + 120.0f, 1510.0f);
    art.PaintRegion("dripping raincoat", region);
}

void DrawHat(Canvas& pic) {
    const Vec2 c{330.0f, 300.0f};
    Coverage& hat = pic.Shape();
    hat.Ellipse(c + Vec2{0.0f, -6.0f}, 80.0f, 16.0f, 2.0f);
    hat.Ellipse(c + Vec2{0.0f, -46.0f}, 52.0f, 44.0f, 2.0f);
    pic.Fill(hat, Paint::Linear(c + Vec2{-80.0f, 0.0f}, Hex(0x3a3430), c + Vec2{80.0f, 0.0f},
                                Hex(0x0a0808)));
    Coverage& band = pic.Shape();
    band.Rect(c.x - 50.0f, c.y - 30.0f, c.x + 50.0f, c.y - 18.0f, 2.0f);
    pic.Fill(band, Hex(0x5a1a1a, 0.8f));
}

void DrawBench(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& bench = pic.Shape();
    bench.Rect(60.0f, kBenchY, 760.0f, kBenchY + 34.0f, 2.0f);
    for (const float x : {90.0f, 720.0f}) {
        bench.Rect(x, kBenchY + 30.0f, x + 26.0f, 1480.0f);
    }
    pic.Fill(bench, Paint::Vertical(kBenchY, Hex(0x6a4a2a), 1480.0f, Hex(0x1a0e06))
                        .Textured(0.2f, {100.0f, 3.0f}, 2715u));
    // A pair of boots under the bench, left to dry.
    Coverage& boots = pic.Shape();
    for (const float x : {360.0f, 450.0f}) {
        boots.RoundRect(x, 1390.0f, x + 50.0f, 1540.0f, 14.0f, 2.0f);
        boots.Ellipse({x + 45.0f, 1528.0f}, 50.0f, 16.0f, 2.0f);
    }
    pic.Fill(boots, Paint::Linear({360.0f, 0.0f}, Hex(0x2a1e14), {520.0f, 0.0f}, Hex(0x0a0604))
                        .Textured(0.2f, {8.0f, 30.0f}, 2717u));
    Coverage& shine = pic.Shape();
    for (const float x : {370.0f, 460.0f}) {
        shine.Line({x, 1400.0f}, {x + 2.0f, 1510.0f}, 5.0f, 4.0f);
    }
    pic.Fill(shine, Hex(0xc0a080, 0.25f));
    Coverage& region = art.Mask().Shape();
    region.Rect(340.0f, 1380.0f, 540.0f, 1560.0f);
    art.PaintRegion("boots", region);
}

void DrawUmbrella(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x = 1000.0f;
    Coverage& stand = pic.Shape();
    stand.RoundRect(x - 60.0f, 1380.0f, x + 60.0f, 1600.0f, 12.0f);
    pic.Fill(stand,
             Paint::Linear({x - 60.0f, 0.0f}, Hex(0x6a6a60), {x + 60.0f, 0.0f}, Hex(0x1a1a18)));
    Coverage& umbrella = pic.Shape();
    kit::Quad(umbrella, {x - 40.0f, 1400.0f}, {x + 10.0f, 1400.0f}, {x - 2.0f, 1120.0f},
              {x - 14.0f, 1120.0f}, 2.0f);
    umbrella.Line({x - 8.0f, 1120.0f}, {x - 8.0f, 1070.0f}, 6.0f);
    umbrella.Curve({x - 8.0f, 1070.0f}, {x - 8.0f, 1030.0f}, {x + 24.0f, 1040.0f}, 8.0f, 8.0f);
    pic.Fill(umbrella,
             Paint::Linear({x - 40.0f, 0.0f}, Hex(0x2a2a34), {x + 10.0f, 0.0f}, Hex(0x060608)));
    // The furled canopy's folds and the strap that holds them.
    Coverage& folds = pic.Shape();
    folds.Line({x - 24.0f, 1390.0f}, {x - 10.0f, 1130.0f}, 2.0f, 2.0f);
    folds.Line({x - 6.0f, 1390.0f}, {x - 6.0f, 1130.0f}, 2.0f, 2.0f);
    pic.Fill(folds, Hex(0x000000, 0.6f));
    Coverage& strap = pic.Shape();
    strap.Rect(x - 24.0f, 1250.0f, x + 4.0f, 1262.0f, 1.5f);
    pic.Fill(strap, Hex(0x3a3a44));
    Coverage& region = art.Mask().Shape();
    region.Rect(x - 80.0f, 1020.0f, x + 80.0f, 1610.0f);
    art.PaintRegion("umbrella stand", region);
}

}  // namespace

void Cloakroom(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawRoom(pic);
    pic.Glow({540.0f, 120.0f}, 1500.0f, Hex(0x4a3a24), 0.55f);
    DrawHat(pic);
    DrawBench(art);
    for (std::size_t i = 0; i < kCoatX.size(); ++i) {
        DrawCoat(pic, i);
    }
    // The coats' lower halves lie in the shadow of the crowded row.
    Coverage& dusk = pic.Shape();
    dusk.Rect(0.0f, kHookY + 300.0f, 1080.0f, kHookY + kCoatLength + 40.0f, 60.0f);
    pic.Fill(dusk, Hex(0x000000, 0.3f));
    DrawGlove(art);
    DrawDrips(art);
    DrawUmbrella(art);
    kit::Finish(pic, art.Seed(), Hex(0x3a342c), 0.02f, 0.08f, 0.85f);

    // The coat with hands in its sleeves, hands and all.
    Coverage& answer = art.Mask().Shape();
    std::array<Vec2, 2> cuffs{};
    CoatShape(answer, kCoatX[kWithHands], 10.0f, &cuffs);
    for (const Vec2 cuff : cuffs) {
        answer.Ellipse(cuff + Vec2{0.0f, 24.0f}, 34.0f, 40.0f);
    }
    // Its right side hangs behind the next coat along, which is not part of it.
    answer.SetMode(Coverage::Mode::Cut);
    CoatShape(answer, kCoatX[kWithHands + 1], 0.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
