// A collector's cabinet of twenty porcelain dolls on four shelves, lit by an oil lamp. They
// were made as a set: five dresses, but the same curls to the shoulder, the same glass eyes,
// the same small smile. Old dolls wear in ordinary ways, and three of these have: a crack across a
// cheek, a sleeping eye stuck shut, one slumped sideways against the cabinet's wall. One
// doll's curls have grown on down past its shoulders to its waist.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr std::array<float, 4> kShelves{560.0f, 860.0f, 1160.0f, 1460.0f};  // boards' tops
constexpr std::array<float, 5> kDollX{180.0f, 360.0f, 540.0f, 720.0f, 900.0f};
constexpr std::size_t kCount = kShelves.size() * kDollX.size();
constexpr std::size_t kGrown = 8;     // second shelf, fourth doll
constexpr std::size_t kCracked = 11;  // third shelf, second doll
constexpr std::size_t kWinking = 3;   // top shelf, fourth doll
constexpr std::size_t kSlumped = 15;  // bottom shelf, against the left wall
constexpr float kSlump = -0.36f;      // radians; negative leans the head to the left
constexpr float kDollHeight = 200.0f;
constexpr Vec2 kLamp{110.0f, 1720.0f};
// How far down the curls reach, in face radii below the middle of the face.
constexpr int kCurls = 3;
constexpr int kGrownCurls = 7;

// The set came in five dresses, each with its own ribbon; the heads are all alike.
struct Outfit {
    Colour light;
    Colour dark;
    Colour bow;
};

constexpr std::array<Outfit, 5> kOutfits{{{Hex(0x8a9ab8), Hex(0x2a3048), Hex(0x8a1a2a)},
                                          {Hex(0xb88a94), Hex(0x4a2430), Hex(0x2a3a6a)},
                                          {Hex(0x8aa08a), Hex(0x243424), Hex(0x8a6a1a)},
                                          {Hex(0xc8bca4), Hex(0x4a4234), Hex(0x6a1a1a)},
                                          {Hex(0x9a8ab0), Hex(0x2e2440), Hex(0xd0c0b0)}}};

Vec2 DollFeet(std::size_t i) {
    return {kDollX[i % kDollX.size()], kShelves[i / kDollX.size()]};
}

Vec2 DollHead(std::size_t i) {
    return DollFeet(i) + Vec2{0.0f, -kDollHeight * 0.74f};
}

// The doll's outline: head and curls, dress and the stubby legs over the shelf's edge.
void DollShape(Coverage& shape, std::size_t i, float grow) {
    const Vec2 f = DollFeet(i);
    const Vec2 head = DollHead(i);
    const float h = kDollHeight;
    shape.Circle(head, h * 0.2f + grow, 1.5f);
    const std::array<Vec2, 4> dress{
        head + Vec2{-h * 0.1f - grow, h * 0.16f}, head + Vec2{h * 0.1f + grow, h * 0.16f},
        f + Vec2{h * 0.24f + grow, 0.0f}, f + Vec2{-h * 0.24f - grow, 0.0f}};
    shape.Polygon(dress, 1.5f);
    shape.Rect(f.x - h * 0.12f - grow, f.y - 4.0f, f.x + h * 0.12f + grow, f.y + h * 0.2f + grow,
               1.5f);
}

void DrawDoll(Canvas& pic, std::size_t i) {
    const Vec2 f = DollFeet(i);
    const Vec2 head = DollHead(i);
    const float h = kDollHeight;
    const float r = h * 0.16f;
    // The legs hang over the board, the shoes catch the lamp.
    for (const float side : {-1.0f, 1.0f}) {
        Coverage& leg = pic.Shape();
        leg.Taper(f + Vec2{side * h * 0.07f, -6.0f}, f + Vec2{side * h * 0.08f, h * 0.16f},
                  h * 0.072f, h * 0.064f);
        pic.Fill(leg, Paint::Vertical(f.y, Hex(0xe8e0d8), f.y + h * 0.16f, Hex(0x9a928a)));
        Coverage& shoe = pic.Shape();
        shoe.Ellipse(f + Vec2{side * h * 0.085f, h * 0.18f}, h * 0.056f, h * 0.036f, 1.5f);
        pic.Fill(shoe, Hex(0x140c0a));
    }
    Coverage& dress = pic.Shape();
    const std::array<Vec2, 6> cloth{
        head + Vec2{-h * 0.1f, h * 0.16f}, head + Vec2{h * 0.1f, h * 0.16f},
        f + Vec2{h * 0.24f, 0.0f},         f + Vec2{h * 0.12f, 8.0f},
        f + Vec2{-h * 0.12f, 8.0f},        f + Vec2{-h * 0.24f, 0.0f}};
    dress.Polygon(cloth, 1.5f);
    const Outfit& outfit = kOutfits[(i * 3u + i / kDollX.size()) % kOutfits.size()];
    pic.Fill(dress, Paint::Linear(f + Vec2{-h * 0.25f, 0.0f}, outfit.light,
                                  f + Vec2{h * 0.25f, 0.0f}, outfit.dark)
                        .Textured(0.25f, {6.0f, 30.0f}, 2601u));
    Coverage& lace = pic.Shape();
    lace.Line(f + Vec2{-h * 0.23f, -3.0f}, f + Vec2{h * 0.23f, -3.0f}, 6.0f);
    lace.Line(head + Vec2{-h * 0.09f, h * 0.17f}, head + Vec2{h * 0.09f, h * 0.17f}, 7.0f);
    pic.Fill(lace, Hex(0xe0dcd0, 0.85f));
    // Curls behind and around the face, down to the shoulders; the grown doll's go on in the
    // same ringlets, over the dress to its waist.
    Coverage& curls = pic.Shape();
    curls.Circle(head + Vec2{0.0f, -r * 0.2f}, r * 1.15f, 2.0f);
    const int curlCount = i == kGrown ? kGrownCurls : kCurls;
    for (const float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < curlCount; ++k) {
            // Ringlets below the shoulder are a little thinner, as long hair falls.
            const float size = k < kCurls ? 0.32f : 0.27f;
            curls.Circle(head + Vec2{side * r * 1.05f, r * (0.1f + 0.45f * static_cast<float>(k))},
                         r * size, 1.5f);
        }
    }
    pic.Fill(curls,
             Paint::Radial(head + Vec2{-r * 0.5f, -r}, r * 2.4f, Hex(0xb07a3a), Hex(0x3a2010))
                 .Textured(0.3f, {4.0f, 4.0f}, 2603u));
    Coverage& face = pic.Shape();
    face.Ellipse(head + Vec2{0.0f, r * 0.1f}, r * 0.82f, r * 0.9f, 1.5f);
    pic.Fill(face, Paint::Radial(head + Vec2{-r * 0.3f, -r * 0.2f}, r * 1.4f, Hex(0xf4ece4),
                                 Hex(0xa89c94)));
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 eye = head + Vec2{side * r * 0.34f, 0.0f};
        if (i == kWinking && side > 0.0f) {
            // A sleeping eye whose weight has stuck: the painted lid stays down over it.
            Coverage& shut = pic.Shape();
            shut.Ellipse(eye, r * 0.2f, r * 0.16f, 1.0f);
            pic.Fill(shut, Hex(0xd8ccc4));
            Coverage& lash = pic.Shape();
            lash.Curve(eye + Vec2{-r * 0.24f, 0.0f}, eye + Vec2{0.0f, r * 0.14f},
                       eye + Vec2{r * 0.24f, 0.0f}, 2.5f, 2.5f);
            pic.Fill(lash, Hex(0x1a1010));
            continue;
        }
        Coverage& white = pic.Shape();
        white.Ellipse(eye, r * 0.2f, r * 0.16f, 1.0f);
        pic.Fill(white, Hex(0xf0f0f4));
        Coverage& iris = pic.Shape();
        iris.Circle(eye + Vec2{0.0f, r * 0.02f}, r * 0.13f, 1.0f);
        pic.Fill(iris, Hex(0x3a5a9a));
        Coverage& lid = pic.Shape();
        lid.Curve(eye + Vec2{-r * 0.24f, -r * 0.02f}, eye + Vec2{0.0f, -r * 0.24f},
                  eye + Vec2{r * 0.24f, -r * 0.02f}, 2.5f, 2.5f);
        pic.Fill(lid, Hex(0x1a1010));
        Coverage& cheek = pic.Shape();
        cheek.Circle(head + Vec2{side * r * 0.5f, r * 0.4f}, r * 0.2f, r * 0.15f);
        pic.Fill(cheek, Hex(0xd86a6a, 0.35f));
    }
    const Vec2 mouth = head + Vec2{0.0f, r * 0.58f};
    Coverage& lips = pic.Shape();
    lips.Ellipse(mouth + Vec2{-r * 0.06f, 0.0f}, r * 0.08f, r * 0.05f, 1.0f, 0.3f);
    lips.Ellipse(mouth + Vec2{r * 0.06f, 0.0f}, r * 0.08f, r * 0.05f, 1.0f, -0.3f);
    pic.Fill(lips, Hex(0xc03030, 0.9f));
    if (i == kCracked) {
        // An old hairline crack across the cheek, the kind porcelain gets from a fall.
        Coverage& crack = pic.Shape();
        const std::array<Vec2, 5> line{
            head + Vec2{-r * 0.8f, -r * 0.3f}, head + Vec2{-r * 0.45f, -r * 0.1f},
            head + Vec2{-r * 0.5f, r * 0.15f}, head + Vec2{-r * 0.2f, r * 0.3f},
            head + Vec2{-r * 0.15f, r * 0.5f}};
        crack.Polyline(line, 1.6f, 0.8f);
        pic.Fill(crack, Hex(0x3a2a20, 0.9f));
    }
    Coverage& bow = pic.Shape();
    bow.Ellipse(head + Vec2{-r * 0.45f, -r * 1.05f}, r * 0.35f, r * 0.2f, 1.5f, 0.4f);
    bow.Ellipse(head + Vec2{r * 0.45f, -r * 1.05f}, r * 0.35f, r * 0.2f, 1.5f, -0.4f);
    pic.Fill(bow, outfit.bow);
}

void DrawCabinet(Canvas& pic) {
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, 1920.0f, Hex(0x3a3028), 2605u);
    // The cabinet's back panel and its sides.
    pic.FillRect(60.0f, 280.0f, 1020.0f, 1600.0f,
                 Paint::Vertical(280.0f, Hex(0x1a0e08), 1600.0f, Hex(0x2a1810))
                     .Textured(0.2f, {8.0f, 140.0f}, 2607u));
    for (const float x : {40.0f, 1000.0f}) {
        pic.FillRect(x, 260.0f, x + 40.0f, 1640.0f,
                     Paint::Linear({x, 0.0f}, Hex(0x4a2c18), {x + 40.0f, 0.0f}, Hex(0x1a0c06)));
    }
    pic.FillRect(30.0f, 240.0f, 1050.0f, 290.0f,
                 Paint::Vertical(240.0f, Hex(0x5a3820), 290.0f, Hex(0x2a1608)));
    for (const float y : kShelves) {
        Coverage& shadow = pic.Shape();
        shadow.Rect(80.0f, y + 20.0f, 1000.0f, y + 70.0f, 24.0f);
        pic.Fill(shadow, Hex(0x000000, 0.5f));
        pic.FillRect(80.0f, y, 1000.0f, y + 24.0f,
                     Paint::Vertical(y, Hex(0x6a4226), y + 24.0f, Hex(0x2a160a))
                         .Textured(0.2f, {90.0f, 3.0f}, 2609u));
    }
    pic.FillRect(30.0f, 1600.0f, 1050.0f, 1920.0f,
                 Paint::Vertical(1600.0f, Hex(0x3a2414), 1920.0f, Hex(0x120a06))
                     .Textured(0.2f, {120.0f, 6.0f}, 2611u));
}

void DrawLamp(Canvas& pic) {
    Coverage& base = pic.Shape();
    base.Ellipse(kLamp + Vec2{0.0f, 40.0f}, 60.0f, 16.0f, 2.0f);
    base.Taper(kLamp + Vec2{0.0f, 40.0f}, kLamp + Vec2{0.0f, -20.0f}, 40.0f, 22.0f);
    pic.Fill(base, Paint::Linear(kLamp + Vec2{-50.0f, 0.0f}, Hex(0x9a7a3a),
                                 kLamp + Vec2{50.0f, 0.0f}, Hex(0x2a1a08)));
    Coverage& glass = pic.Shape();
    glass.Ellipse(kLamp + Vec2{0.0f, -80.0f}, 34.0f, 62.0f, 2.0f);
    pic.Fill(glass, Paint::Radial(kLamp + Vec2{0.0f, -70.0f}, 60.0f, Hex(0xfff0c0, 0.9f),
                                  Hex(0xc08040, 0.4f)));
    pic.Glow(kLamp + Vec2{0.0f, -80.0f}, 120.0f, Hex(0xffc060), 0.6f);
}

void DrawMusicBox(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x0 = 660.0f;
    const float y1 = 1800.0f;
    Coverage& box = pic.Shape();
    box.RoundRect(x0, y1 - 110.0f, x0 + 220.0f, y1, 8.0f);
    pic.Fill(box, Paint::Vertical(y1 - 110.0f, Hex(0x6a2a20), y1, Hex(0x2a0c08))
                      .Textured(0.2f, {40.0f, 4.0f}, 2613u));
    Coverage& lid = pic.Shape();
    kit::Quad(lid, {x0 + 4.0f, y1 - 110.0f}, {x0 + 216.0f, y1 - 110.0f}, {x0 + 200.0f, y1 - 230.0f},
              {x0 + 20.0f, y1 - 230.0f}, 1.5f);
    pic.Fill(lid, Paint::Vertical(y1 - 230.0f, Hex(0x3a1410), y1 - 110.0f, Hex(0x7a3a28)));
    Coverage& dancer = pic.Shape();
    dancer.Line({x0 + 110.0f, y1 - 112.0f}, {x0 + 110.0f, y1 - 170.0f}, 4.0f);
    dancer.Circle({x0 + 110.0f, y1 - 178.0f}, 8.0f);
    dancer.Ellipse({x0 + 110.0f, y1 - 140.0f}, 18.0f, 8.0f);
    pic.Fill(dancer, Hex(0xe0d8c8));
    Coverage& key = pic.Shape();
    key.Ring({x0 + 240.0f, y1 - 60.0f}, 12.0f, 4.0f);
    key.Line({x0 + 220.0f, y1 - 60.0f}, {x0 + 230.0f, y1 - 60.0f}, 4.0f);
    pic.Fill(key, Hex(0xa08040));
    Coverage& region = art.Mask().Shape();
    region.Rect(x0 - 10.0f, y1 - 240.0f, x0 + 260.0f, y1 + 10.0f);
    art.PaintRegion("music box", region);
}

// A vector turned by `angle` radians, clockwise on screen as the shapes' angles are.
Vec2 Turned(Vec2 v, float angle) {
    const float c = std::cos(angle);
    const float sn = std::sin(angle);
    return {v.x * c - v.y * sn, v.x * sn + v.y * c};
}

// The doll that has slid sideways on its shoes and leans on the cabinet's left wall: drawn
// upright on a clear canvas, then turned about its feet and laid over the picture.
void DrawSlumped(Canvas& pic) {
    Canvas upright(pic.Width(), pic.Height(), Hex(0x000000, 0.0f));
    Coverage& halo = upright.Shape();
    DollShape(halo, kSlumped, 6.0f);
    halo.Blur(12);
    upright.Fill(halo, Hex(0x000000, 0.4f));
    DrawDoll(upright, kSlumped);
    Canvas turned(pic.Width(), pic.Height(), Hex(0x000000, 0.0f));
    const Vec2 feet = DollFeet(kSlumped);
    const int x0 = static_cast<int>(feet.x - kDollHeight * 1.1f);
    const int x1 = static_cast<int>(feet.x + kDollHeight * 0.6f);
    const int y0 = static_cast<int>(feet.y - kDollHeight * 1.2f);
    const int y1 = static_cast<int>(feet.y + kDollHeight * 0.4f);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 src =
                feet + Turned(Vec2{static_cast<float>(x), static_cast<float>(y)} - feet, -kSlump);
            const int sx = static_cast<int>(src.x);
            const int sy = static_cast<int>(src.y);
            if (sx >= 0 && sy >= 0 && sx < pic.Width() && sy < pic.Height() && x >= 0 && y >= 0 &&
                x < pic.Width() && y < pic.Height()) {
                turned.Set(x, y, upright.At(sx, sy));
            }
        }
    }
    pic.Blit(turned, 0, 0);
}

}  // namespace

void DollCollection(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawCabinet(pic);
    pic.Glow(kLamp + Vec2{0.0f, -80.0f}, 1500.0f, Hex(0x5a4020), 0.5f);
    for (std::size_t i = 0; i < kCount; ++i) {
        if (i == kSlumped) {
            continue;
        }
        // A soft dark halo where the doll shades the cabinet's back.
        Coverage& shadow = pic.Shape();
        DollShape(shadow, i, 6.0f);
        shadow.Blur(12);
        pic.Fill(shadow, Hex(0x000000, 0.4f));
        DrawDoll(pic, i);
    }
    DrawSlumped(pic);
    Coverage& cracked = art.Mask().Shape();
    DollShape(cracked, kCracked, 8.0f);
    art.PaintRegion("cracked doll", cracked);
    Coverage& winking = art.Mask().Shape();
    DollShape(winking, kWinking, 8.0f);
    art.PaintRegion("doll with one eye stuck shut", winking);
    // The slumped doll, along its length: from the shoes up past the curls, turned as it lies.
    Coverage& slumped = art.Mask().Shape();
    const Vec2 feet = DollFeet(kSlumped);
    slumped.Ellipse(feet + Turned({0.0f, -kDollHeight * 0.38f}, kSlump), kDollHeight * 0.34f,
                    kDollHeight * 0.66f, 1.0f, kSlump);
    art.PaintRegion("doll slumped against the cabinet's side", slumped);
    DrawLamp(pic);
    DrawMusicBox(art);
    kit::Finish(pic, art.Seed(), Hex(0x4a3a30), 0.02f, 0.06f, 0.85f);

    // The whole doll whose curls have grown, the hair down to its waist included.
    Coverage& answer = art.Mask().Shape();
    DollShape(answer, kGrown, 10.0f);
    const Vec2 head = DollHead(kGrown);
    const float r = kDollHeight * 0.16f;
    answer.RoundRect(head.x - r * 2.0f, head.y, head.x + r * 2.0f,
                     head.y + r * (0.4f + 0.45f * static_cast<float>(kGrownCurls)), r * 0.4f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
