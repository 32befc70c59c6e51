// A cellar pantry by candlelight: four shelves of preserving jars (pickled eggs with their
// peppercorns, onions, plums, beetroot), a mousetrap on the floor. What a cellar ordinarily
// shows is there: a jar of white asparagus whose spears look like fingers at a glance, a jar
// whose lid let air in and grew a cap of mould, a cracked jar weeping brine onto the shelf, and
// the mousetrap on the floor has caught its mouse. In every jar of eggs, peppercorns float
// pressed to the glass and many sit on an egg's front, a dark dot on a pale round. Among the
// pickled eggs in one jar, one egg is an eye, with a brown iris round its dark pupil and a wet
// glint, and it is looking at you.
#include <array>
#include <cmath>
#include <vector>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr std::array<float, 4> kShelves{520.0f, 800.0f, 1080.0f, 1360.0f};  // jar bases
constexpr std::array<float, 7> kJarX{90.0f, 240.0f, 390.0f, 540.0f, 690.0f, 840.0f, 990.0f};
constexpr float kJarW = 110.0f;
constexpr float kJarH = 170.0f;

enum class Fill { Eggs, Plums, Onions, Beet, Asparagus };

// What each jar holds, shelf by shelf: mostly eggs and onions, pale rounds that look alike.
constexpr std::array<Fill, 28> kFills{
    Fill::Eggs,   Fill::Onions, Fill::Eggs,   Fill::Plums,  Fill::Eggs,      Fill::Onions,
    Fill::Eggs,   Fill::Onions, Fill::Eggs,   Fill::Beet,   Fill::Asparagus, Fill::Eggs,
    Fill::Onions, Fill::Eggs,   Fill::Eggs,   Fill::Eggs,   Fill::Onions,    Fill::Eggs,
    Fill::Plums,  Fill::Eggs,   Fill::Onions, Fill::Onions, Fill::Eggs,      Fill::Eggs,
    Fill::Onions, Fill::Eggs,   Fill::Beet,   Fill::Eggs};
constexpr std::size_t kWithEye = 15;    // third shelf, second jar
constexpr std::size_t kAsparagus = 10;  // second shelf, fourth jar
constexpr std::size_t kMouldy = 4;      // top shelf, fifth jar
constexpr std::size_t kCracked = 24;    // bottom shelf, fourth jar
constexpr float kEggRx = 14.0f;
constexpr float kEggRy = 17.0f;

Vec2 JarBase(std::size_t i) {
    return {kJarX[i % kJarX.size()], kShelves[i / kJarX.size()]};
}

void JarShape(Coverage& shape, std::size_t i, float grow) {
    const Vec2 b = JarBase(i);
    shape.RoundRect(b.x - kJarW * 0.5f - grow, b.y - kJarH - grow, b.x + kJarW * 0.5f + grow,
                    b.y + grow, 22.0f, 1.5f);
    shape.Rect(b.x - kJarW * 0.36f - grow, b.y - kJarH - 26.0f - grow, b.x + kJarW * 0.36f + grow,
               b.y - kJarH + 4.0f, 1.5f);
}

void DrawContents(Canvas& pic, std::size_t i, Random& random) {
    const Vec2 b = JarBase(i);
    const float top = b.y - kJarH + 24.0f;
    const Fill fill = kFills[i];
    const Colour brine = fill == Fill::Beet    ? Hex(0x3a0a18, 0.95f)
                         : fill == Fill::Plums ? Hex(0x4a1a18, 0.8f)
                                               : Hex(0x8a7a3a, 0.7f);
    Coverage& liquid = pic.Shape();
    liquid.RoundRect(b.x - kJarW * 0.5f + 6.0f, top, b.x + kJarW * 0.5f - 6.0f, b.y - 6.0f, 18.0f,
                     1.5f);
    pic.Fill(liquid, Paint::Vertical(top, brine, b.y, Shade(brine, 0.5f)));
    if (fill == Fill::Beet) {
        return;
    }
    if (fill == Fill::Asparagus) {
        // Thick pale spears packed upright, each with its scaly tip, the far ones dimmer.
        for (int k = 0; k < 5; ++k) {
            const float x = b.x - kJarW * 0.5f + 22.0f + static_cast<float>(k) * 16.5f;
            const float tip = top + 10.0f + random.Range(0.0f, 22.0f);
            const float bend = random.Range(-5.0f, 5.0f);
            Coverage& spear = pic.Shape();
            spear.Curve({x, b.y - 10.0f}, {x - bend, (b.y + tip) * 0.5f}, {x + bend, tip + 8.0f},
                        15.0f, 13.0f, 1.5f);
            spear.Ellipse({x + bend, tip + 6.0f}, 7.0f, 10.0f, 1.5f);
            const float k0 = k % 2 == 0 ? 1.0f : 0.82f;
            pic.Fill(spear, Paint::Linear({x - 7.0f, 0.0f}, Shade(Hex(0xecdcc0), k0),
                                          {x + 7.0f, 0.0f}, Shade(Hex(0x9a8466), k0)));
            Coverage& scales = pic.Shape();
            scales.Line({x + bend - 4.0f, tip + 4.0f}, {x + bend, tip + 9.0f}, 1.5f);
            scales.Line({x + bend + 4.0f, tip + 4.0f}, {x + bend, tip + 9.0f}, 1.5f);
            pic.Fill(scales, Hex(0x6a6440, 0.6f));
        }
        return;
    }
    // Round things packed in rows, the far ones darker through the brine.
    const float r = fill == Fill::Onions ? 14.0f : fill == Fill::Plums ? 17.0f : 0.0f;
    int row = 0;
    std::vector<Vec2> gaps;
    std::vector<Vec2> fronts;
    for (float y = b.y - 24.0f; y > top + 10.0f;
         y -= (fill == Fill::Eggs ? 36.0f : r * 1.8f), ++row) {
        const float shift = (row % 2 == 0) ? 0.0f : 14.0f;
        for (float x = b.x - kJarW * 0.5f + 22.0f + shift; x < b.x + kJarW * 0.5f - 16.0f;
             x += (fill == Fill::Eggs ? 30.0f : r * 2.0f)) {
            const Vec2 c{x + random.Range(-3.0f, 3.0f), y + random.Range(-3.0f, 3.0f)};
            Coverage& item = pic.Shape();
            if (fill == Fill::Eggs) {
                item.Ellipse(c, kEggRx, kEggRy, 1.5f, random.Range(-0.8f, 0.8f));
                pic.Fill(item, Paint::Radial(c + Vec2{-4.0f, -5.0f}, 21.0f, Hex(0xf0e8d0),
                                             Hex(0xa8946a)));
                gaps.push_back(c + Vec2{15.0f, 17.0f});
                // A peppercorn floating against the glass in front of this egg: at a glance a
                // dark pupil on a pale round, but black through and through, with no iris.
                if (random.Chance(0.4f)) {
                    fronts.push_back(c +
                                     Vec2{random.Range(-3.0f, 3.0f), random.Range(-2.0f, 4.0f)});
                }
            } else if (fill == Fill::Plums) {
                item.Circle(c, r, 1.5f);
                pic.Fill(item, Paint::Radial(c + Vec2{-5.0f, -5.0f}, r * 1.4f, Hex(0x8a2a3a),
                                             Hex(0x2a0810)));
            } else {
                item.Circle(c, r, 1.5f);
                pic.Fill(item, Paint::Radial(c + Vec2{-4.0f, -4.0f}, r * 1.4f, Hex(0xf4f0e0),
                                             Hex(0xa0a088)));
            }
        }
    }
    if (fill == Fill::Eggs) {
        // Peppercorns and cloves in the brine, caught between the eggs: small dark rounds.
        Coverage& pepper = pic.Shape();
        for (std::size_t k = 0; k < gaps.size(); k += 2) {
            const Vec2 at = gaps[k] + Vec2{random.Range(-4.0f, 4.0f), random.Range(-4.0f, 4.0f)};
            if (at.x < b.x + kJarW * 0.5f - 10.0f && at.y < b.y - 10.0f) {
                pepper.Circle(at, random.Range(4.0f, 5.5f), 1.0f);
            }
        }
        for (const Vec2 at : fronts) {
            pepper.Circle(at, random.Range(3.5f, 4.5f), 1.0f);
        }
        pic.Fill(pepper, Hex(0x3a2a14, 0.95f));
    }
    if (i == kWithEye) {
        // One "egg" at the front of the jar is an eye pressed to the glass. Its white is the
        // eggs' own yellowed white through the brine, so that among the others it is only an egg
        // with a small olive iris, a pupil and a wet glint, looking straight out.
        const Vec2 c = b + Vec2{4.0f, -84.0f};
        Coverage& white = pic.Shape();
        white.Ellipse(c, kEggRx, kEggRy, 1.5f);
        pic.Fill(white, Paint::Radial(c + Vec2{-4.0f, -5.0f}, 21.0f, Hex(0xf0e8d0), Hex(0xa8946a)));
        Coverage& iris = pic.Shape();
        iris.Circle(c + Vec2{0.0f, 2.0f}, 8.0f, 1.0f);
        pic.Fill(iris, Paint::Radial(c + Vec2{0.0f, 2.0f}, 8.0f, Hex(0x9a7a42), Hex(0x5a4222)));
        Coverage& pupil = pic.Shape();
        pupil.Circle(c + Vec2{0.0f, 2.0f}, 3.5f, 0.8f);
        pic.Fill(pupil, Hex(0x0a0806));
        Coverage& glint = pic.Shape();
        glint.Circle(c + Vec2{-2.0f, 0.0f}, 1.1f, 0.5f);
        pic.Fill(glint, Hex(0xffffff, 0.8f));
    }
}

// A lid that let air in: a grey-green cap of mould on the brine, and spots of it up the glass.
void DrawMould(Canvas& pic, std::size_t i) {
    const Vec2 b = JarBase(i);
    const float top = b.y - kJarH + 24.0f;
    Coverage& cap = pic.Shape();
    cap.Ellipse({b.x, top + 6.0f}, kJarW * 0.42f, 16.0f, 4.0f);
    for (const float dx : {-30.0f, -8.0f, 14.0f, 32.0f}) {
        cap.Circle({b.x + dx, top + 2.0f}, 12.0f, 4.0f);
    }
    cap.Circle({b.x - 34.0f, top + 40.0f}, 6.0f, 3.0f);
    cap.Circle({b.x + 30.0f, top + 60.0f}, 5.0f, 3.0f);
    pic.Fill(cap, Paint(Hex(0x8a9a7a)).Textured(0.5f, {3.0f, 3.0f}, 3007u));
}

// A crack across the front of a jar, and the brine that has wept out of it down to the shelf.
void DrawCrack(Canvas& pic, std::size_t i) {
    const Vec2 b = JarBase(i);
    Coverage& crack = pic.Shape();
    const std::array<Vec2, 5> line{b + Vec2{-40.0f, -120.0f}, b + Vec2{-18.0f, -104.0f},
                                   b + Vec2{-22.0f, -86.0f}, b + Vec2{4.0f, -70.0f},
                                   b + Vec2{10.0f, -52.0f}};
    crack.Polyline(line, 3.0f, 1.0f);
    pic.Fill(crack, Hex(0xf0f4f0, 0.85f));
    Coverage& wet = pic.Shape();
    wet.Taper(b + Vec2{10.0f, -52.0f}, b + Vec2{12.0f, 0.0f}, 5.0f, 8.0f, 2.0f);
    wet.Ellipse(b + Vec2{20.0f, 10.0f}, 46.0f, 7.0f, 3.0f);
    wet.Taper(b + Vec2{50.0f, 12.0f}, b + Vec2{54.0f, 40.0f}, 5.0f, 2.0f, 1.5f);
    pic.Fill(wet, Hex(0x2a200a, 0.7f));
}

void DrawJar(Canvas& pic, std::size_t i, Random& random) {
    const Vec2 b = JarBase(i);
    DrawContents(pic, i, random);
    Coverage& glass = pic.Shape();
    JarShape(glass, i, 0.0f);
    pic.Fill(glass, Paint::Linear(b - Vec2{kJarW * 0.5f, 0.0f}, Hex(0xc0d0c8, 0.18f),
                                  b + Vec2{kJarW * 0.5f, 0.0f}, Hex(0x405048, 0.1f)));
    Coverage& shine = pic.Shape();
    shine.Taper(b + Vec2{-kJarW * 0.32f, -kJarH + 30.0f}, b + Vec2{-kJarW * 0.34f, -30.0f}, 9.0f,
                5.0f, 3.0f);
    pic.Fill(shine, Hex(0xffffff, 0.22f));
    Coverage& lid = pic.Shape();
    lid.RoundRect(b.x - kJarW * 0.4f, b.y - kJarH - 30.0f, b.x + kJarW * 0.4f, b.y - kJarH - 6.0f,
                  4.0f);
    pic.Fill(lid, Paint::Linear(b - Vec2{kJarW * 0.4f, 0.0f}, Hex(0xa08a50),
                                b + Vec2{kJarW * 0.4f, 0.0f}, Hex(0x3a2a10)));
    Coverage& cloth = pic.Shape();
    cloth.Rect(b.x - kJarW * 0.42f, b.y - kJarH - 12.0f, b.x + kJarW * 0.42f, b.y - kJarH - 2.0f,
               1.5f);
    pic.Fill(cloth, Hex(0x8a2a20, 0.8f));
}

void DrawRoom(Canvas& pic) {
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, 1500.0f, Hex(0x4a4436), 3001u);
    pic.FillRect(0.0f, 1500.0f, 1080.0f, 1920.0f,
                 Paint::Vertical(1500.0f, Hex(0x1a1610), 1920.0f, Hex(0x2a241a))
                     .Textured(0.3f, {60.0f, 20.0f}, 3003u));
    pic.FillRect(0.0f, 1490.0f, 1080.0f, 1506.0f, Hex(0x100c08));
    for (const float y : kShelves) {
        Coverage& shadow = pic.Shape();
        shadow.Rect(40.0f, y + 16.0f, 1040.0f, y + 70.0f, 26.0f);
        pic.Fill(shadow, Hex(0x000000, 0.5f));
        pic.FillRect(40.0f, y, 1040.0f, y + 22.0f,
                     Paint::Vertical(y, Hex(0x6a4a2a), y + 22.0f, Hex(0x2a1a0c))
                         .Textured(0.2f, {90.0f, 3.0f}, 3005u));
        for (const float x : {90.0f, 990.0f}) {
            Coverage& bracket = pic.Shape();
            bracket.Curve({x, y + 22.0f}, {x, y + 70.0f}, {x + 40.0f, y + 70.0f}, 10.0f, 6.0f);
            pic.Fill(bracket, Hex(0x1a120a));
        }
    }
}

void DrawMousetrap(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 c{380.0f, 1700.0f};
    Coverage& board = pic.Shape();
    kit::Quad(board, c + Vec2{-110.0f, -20.0f}, c + Vec2{100.0f, -28.0f}, c + Vec2{120.0f, 20.0f},
              c + Vec2{-120.0f, 28.0f}, 1.5f);
    pic.Fill(board, Paint::Vertical(c.y - 28.0f, Hex(0xb08a50), c.y + 28.0f, Hex(0x5a3a1a)));
    Coverage& wire = pic.Shape();
    wire.Line(c + Vec2{-70.0f, -8.0f}, c + Vec2{70.0f, -12.0f}, 4.0f);
    wire.Line(c + Vec2{-70.0f, -8.0f}, c + Vec2{-60.0f, 14.0f}, 4.0f);
    wire.Line(c + Vec2{70.0f, -12.0f}, c + Vec2{76.0f, 10.0f}, 4.0f);
    pic.Fill(wire, Hex(0x9a9a90));
    Coverage& cheese = pic.Shape();
    const std::array<Vec2, 3> wedge{c + Vec2{10.0f, 4.0f}, c + Vec2{44.0f, -2.0f},
                                    c + Vec2{30.0f, 14.0f}};
    cheese.Polygon(wedge, 1.5f);
    pic.Fill(cheese, Hex(0xe0c050));
    // The mouse the trap has caught, on its side under the snapped wire, its tail along the board.
    Coverage& mouse = pic.Shape();
    mouse.Ellipse(c + Vec2{-8.0f, -18.0f}, 46.0f, 22.0f, 1.5f, -0.05f);
    mouse.Ellipse(c + Vec2{-56.0f, -16.0f}, 20.0f, 15.0f, 1.5f, 0.2f);
    mouse.Circle(c + Vec2{-50.0f, -34.0f}, 10.0f, 1.5f);
    mouse.Curve(c + Vec2{36.0f, -14.0f}, c + Vec2{90.0f, -30.0f}, c + Vec2{130.0f, 4.0f}, 4.0f,
                1.5f, 1.0f);
    pic.Fill(mouse, Paint::Vertical(c.y - 40.0f, Hex(0x8a8078), c.y + 4.0f, Hex(0x3a3430)));
    Coverage& feet = pic.Shape();
    feet.Line(c + Vec2{-20.0f, 2.0f}, c + Vec2{-26.0f, 12.0f}, 3.0f);
    feet.Line(c + Vec2{14.0f, 2.0f}, c + Vec2{10.0f, 12.0f}, 3.0f);
    feet.Circle(c + Vec2{-74.0f, -14.0f}, 2.5f, 0.8f);
    pic.Fill(feet, Hex(0xc89a90));
    Coverage& snapped = pic.Shape();
    snapped.Line(c + Vec2{-40.0f, -40.0f}, c + Vec2{40.0f, -36.0f}, 4.0f);
    pic.Fill(snapped, Hex(0xb0b0a8));
    Coverage& region = art.Mask().Shape();
    region.Rect(c.x - 140.0f, c.y - 60.0f, c.x + 140.0f, c.y + 50.0f);
    art.PaintRegion("mousetrap that has caught a mouse", region);
}

}  // namespace

void Pantry(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawRoom(pic);
    pic.Glow({120.0f, 1400.0f}, 1500.0f, Hex(0x5a4220), 0.5f);
    Random random = art.Rng().Fork(37u);
    for (std::size_t i = 0; i < kFills.size(); ++i) {
        DrawJar(pic, i, random);
    }
    DrawMould(pic, kMouldy);
    DrawCrack(pic, kCracked);
    Coverage& asparagus = art.Mask().Shape();
    JarShape(asparagus, kAsparagus, 6.0f);
    art.PaintRegion("jar of white asparagus", asparagus);
    Coverage& mouldy = art.Mask().Shape();
    JarShape(mouldy, kMouldy, 6.0f);
    art.PaintRegion("mouldy jar", mouldy);
    Coverage& cracked = art.Mask().Shape();
    JarShape(cracked, kCracked, 6.0f);
    cracked.Rect(JarBase(kCracked).x - 40.0f, JarBase(kCracked).y, JarBase(kCracked).x + 80.0f,
                 JarBase(kCracked).y + 44.0f);
    art.PaintRegion("cracked jar", cracked);
    DrawMousetrap(art);
    kit::Candle(pic, {120.0f, 1500.0f}, 90.0f, 0.9f);
    kit::Finish(pic, art.Seed(), Hex(0x3a3428), 0.02f, 0.08f, 0.85f);

    // The jar with the eye among its eggs, lid and all.
    Coverage& answer = art.Mask().Shape();
    JarShape(answer, kWithEye, 8.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
