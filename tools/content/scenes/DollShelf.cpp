// A porcelain doll on a wall shelf beside a candle. The candle throws the doll's shadow onto
// the wallpaper, and the shadow raises a knife that the doll does not hold.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kShelfTop = 1100.0f;
constexpr Vec2 kFlame{150.0f, 987.0f};  // where Candle puts the flame
constexpr float kShadowScale = 1.8f;
constexpr Vec2 kDoll{480.0f, 800.0f};  // centre of the head
constexpr int kAnswerMargin = 24;

// The doll's outline; with `knife` set, one arm is raised with a blade instead of resting.
void DollShape(Coverage& shape, bool knife, Vec2 (*map)(Vec2), float scale) {
    auto p = [&](float dx, float dy) { return map(kDoll + Vec2{dx, dy}); };
    shape.Circle(p(0, 0), 64.0f * scale);
    for (const float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            const float fi = static_cast<float>(i);
            shape.Circle(p(side * (58.0f + 4.0f * fi), 10.0f + 38.0f * fi), 24.0f * scale);
        }
    }
    const std::array<Vec2, 6> dress{p(-40, 60),  p(40, 60),    p(70, 200),
                                    p(120, 300), p(-120, 300), p(-70, 200)};
    shape.Polygon(dress);
    shape.Taper(p(-40, 80), p(-30, 220), 26.0f * scale, 18.0f * scale);
    if (knife) {
        shape.Taper(p(40, 80), p(105, -20), 26.0f * scale, 18.0f * scale);
        const std::array<Vec2, 4> blade{p(98, -26), p(116, -28), p(128, -120), p(112, -112)};
        shape.Polygon(blade);
        shape.Line(p(92, -22), p(122, -26), 12.0f * scale);
    } else {
        shape.Taper(p(40, 80), p(30, 220), 26.0f * scale, 18.0f * scale);
    }
}

Vec2 Identity(Vec2 p) {
    return p;
}

// What a tap on the doll itself hits: its outline, legs and bow.
void DollRegion(Coverage& shape) {
    DollShape(shape, false, &Identity, 1.0f);
    shape.Rect(kDoll.x - 70.0f, kDoll.y + 280.0f, kDoll.x + 70.0f, kDoll.y + 412.0f);
    shape.Rect(kDoll.x - 60.0f, kDoll.y - 90.0f, kDoll.x + 60.0f, kDoll.y - 40.0f);
}

Vec2 ToShadow(Vec2 p) {
    return kFlame + (p - kFlame) * kShadowScale;
}

void DrawWall(Canvas& pic) {
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, 1920.0f, Hex(0x3a2a30), 301u);
    // Faded damask: a lattice of small diamonds.
    Coverage& pattern = pic.Shape();
    for (int row = 0; row < 23; ++row) {
        for (int col = 0; col < 13; ++col) {
            const Vec2 c{static_cast<float>(col) * 90.0f + (row % 2 == 0 ? 0.0f : 45.0f),
                         static_cast<float>(row) * 90.0f};
            kit::Quad(pattern, c + Vec2{0, -16}, c + Vec2{10, 0}, c + Vec2{0, 16},
                      c + Vec2{-10, 0});
        }
    }
    pic.Fill(pattern, Hex(0x5a4048, 0.35f));
    pic.Glow(kFlame, 1100.0f, Hex(0x6a3a18), 0.45f);
}

void DrawShelf(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& under = pic.Shape();
    under.Rect(0.0f, kShelfTop + 30.0f, 1080.0f, kShelfTop + 110.0f, 60.0f);
    pic.Fill(under, Hex(0x000000, 0.6f));
    pic.FillRect(0.0f, kShelfTop, 1080.0f, kShelfTop + 38.0f,
                 Paint::Vertical(kShelfTop, Hex(0x5a3c22), kShelfTop + 38.0f, Hex(0x24160c))
                     .Textured(0.25f, {120.0f, 4.0f}, 303u));
    for (const float x : {230.0f, 850.0f}) {
        Coverage& bracket = pic.Shape();
        kit::Quad(bracket, {x - 12.0f, kShelfTop + 38.0f}, {x + 12.0f, kShelfTop + 38.0f},
                  {x + 12.0f, kShelfTop + 180.0f}, {x - 12.0f, kShelfTop + 110.0f});
        pic.Fill(bracket, Hex(0x140c08));
    }
    // Books leaning against each other.
    Coverage& region = art.Mask().Shape();
    const std::array<Colour, 4> covers{Hex(0x3a1a14), Hex(0x1a2a22), Hex(0x2e2614), Hex(0x241a2a)};
    float x = 250.0f;
    for (std::size_t i = 0; i < covers.size(); ++i) {
        const float w = 28.0f + 6.0f * static_cast<float>(i % 2);
        const float h = 190.0f - 14.0f * static_cast<float>(i);
        const float lean = i == covers.size() - 1 ? 30.0f : 0.0f;
        Coverage& book = pic.Shape();
        kit::Quad(book, {x, kShelfTop}, {x + w, kShelfTop}, {x + w + lean, kShelfTop - h},
                  {x + lean, kShelfTop - h});
        pic.Fill(book, Paint::Linear({x, 0}, Shade(covers[i], 1.6f), {x + w, 0}, covers[i])
                           .Textured(0.2f, {4.0f, 30.0f}, 305u));
        kit::Quad(region, {x, kShelfTop}, {x + w, kShelfTop}, {x + w + lean, kShelfTop - h},
                  {x + lean, kShelfTop - h});
        x += w + 2.0f;
    }
    art.PaintRegion("books", region);
}

void DrawDoll(StageArt& art) {
    Canvas& pic = art.Picture();
    // The shadow first, on the wall above the shelf only.
    Coverage& shadow = pic.Shape();
    DollShape(shadow, true, &ToShadow, kShadowScale);
    shadow.Blur(6);
    shadow.SetMode(Coverage::Mode::Cut);
    shadow.Rect(0.0f, kShelfTop, 1080.0f, 1920.0f);
    pic.Fill(shadow, Hex(0x0a0406, 0.62f));

    const Colour porcelain = Hex(0xe6dccc);
    Coverage& dress = pic.Shape();
    const std::array<Vec2, 6> skirt{kDoll + Vec2{-40, 60},   kDoll + Vec2{40, 60},
                                    kDoll + Vec2{70, 200},   kDoll + Vec2{120, 300},
                                    kDoll + Vec2{-120, 300}, kDoll + Vec2{-70, 200}};
    dress.Polygon(skirt, 2.0f);
    pic.Fill(dress, Paint::Linear(kDoll + Vec2{-120, 0}, Hex(0x8a9ab0), kDoll + Vec2{120, 0},
                                  Hex(0x2a3244))
                        .Textured(0.25f, {8.0f, 30.0f}, 307u));
    Coverage& lace = pic.Shape();
    lace.Line(kDoll + Vec2{-118, 296}, kDoll + Vec2{118, 296}, 10.0f);
    lace.Line(kDoll + Vec2{-40, 64}, kDoll + Vec2{40, 64}, 12.0f);
    pic.Fill(lace, Hex(0xa8a090, 0.5f));
    // Legs dangle over the shelf edge.
    for (const float side : {-1.0f, 1.0f}) {
        Coverage& leg = pic.Shape();
        leg.Taper(kDoll + Vec2{side * 40.0f, 290.0f}, kDoll + Vec2{side * 44.0f, 390.0f}, 24.0f,
                  20.0f);
        pic.Fill(leg, Paint::Linear(kDoll + Vec2{-60, 0}, porcelain, kDoll + Vec2{60, 0},
                                    Shade(porcelain, 0.5f)));
        Coverage& shoe = pic.Shape();
        shoe.Ellipse(kDoll + Vec2{side * 46.0f, 398.0f}, 18.0f, 12.0f);
        pic.Fill(shoe, Hex(0x0a0808));
    }
    // Arms rest in the lap.
    for (const float side : {-1.0f, 1.0f}) {
        Coverage& arm = pic.Shape();
        arm.Taper(kDoll + Vec2{side * 40.0f, 80.0f}, kDoll + Vec2{side * 22.0f, 200.0f}, 22.0f,
                  16.0f);
        arm.Circle(kDoll + Vec2{side * 18.0f, 206.0f}, 12.0f);
        pic.Fill(arm, Paint::Linear(kDoll + Vec2{-60, 0}, porcelain, kDoll + Vec2{60, 0},
                                    Shade(porcelain, 0.55f)));
    }
    // Head, ringlets, painted face.
    Coverage& hair = pic.Shape();
    for (const float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            const float fi = static_cast<float>(i);
            hair.Circle(kDoll + Vec2{side * (58.0f + 4.0f * fi), 10.0f + 38.0f * fi}, 24.0f, 2.0f);
        }
    }
    hair.Ellipse(kDoll + Vec2{0, -22}, 70.0f, 52.0f, 2.0f);
    pic.Fill(hair,
             Paint::Linear(kDoll + Vec2{-80, 0}, Hex(0x5a3418), kDoll + Vec2{80, 0}, Hex(0x1a0e06))
                 .Textured(0.3f, {5.0f, 5.0f}, 309u));
    Coverage& face = pic.Shape();
    face.Ellipse(kDoll + Vec2{0, 8}, 50.0f, 56.0f, 1.5f);
    pic.Fill(face, Paint::Radial(kDoll + Vec2{-18, -6}, 70.0f, Hex(0xf4ece0), Hex(0x8a8070)));
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 eye = kDoll + Vec2{side * 19.0f, 4.0f};
        Coverage& white = pic.Shape();
        white.Ellipse(eye, 11.0f, 8.0f);
        pic.Fill(white, Hex(0x1a1a20));
        Coverage& iris = pic.Shape();
        iris.Circle(eye + Vec2{1.0f, 0.0f}, 6.0f);
        pic.Fill(iris, Hex(0x4a6a9a));
        Coverage& cheek = pic.Shape();
        cheek.Circle(kDoll + Vec2{side * 28.0f, 28.0f}, 12.0f, 10.0f);
        pic.Fill(cheek, Hex(0xc06060, 0.35f));
    }
    Coverage& lips = pic.Shape();
    lips.Ellipse(kDoll + Vec2{0, 36}, 8.0f, 4.0f);
    pic.Fill(lips, Hex(0x8a1a1a));
    Coverage& bow = pic.Shape();
    bow.Ellipse(kDoll + Vec2{-22, -66}, 26.0f, 14.0f, 1.0f, 0.4f);
    bow.Ellipse(kDoll + Vec2{22, -66}, 26.0f, 14.0f, 1.0f, -0.4f);
    pic.Fill(bow, Hex(0x5a0e16));

    Coverage& region = art.Mask().Shape();
    DollRegion(region);
    art.PaintRegion("doll", region);
}

}  // namespace

void DollShelf(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawWall(pic);
    DrawShelf(art);
    DrawDoll(art);
    kit::Candle(pic, {kFlame.x, kShelfTop}, 90.0f, 1.0f);
    Coverage& candle = art.Mask().Shape();
    candle.Rect(kFlame.x - 60.0f, kFlame.y - 70.0f, kFlame.x + 60.0f, kShelfTop + 12.0f);
    art.PaintRegion("candle", candle);

    kit::Finish(pic, art.Seed(), Hex(0x50403a), 0.05f, 0.1f, 0.9f);

    // The whole shadow, as the clear script tells it, with a margin for a finger at its edge;
    // nothing below the shelf, where no shadow falls, and not the doll in front of it.
    Coverage& answer = art.Mask().Shape();
    DollShape(answer, true, &ToShadow, kShadowScale);
    answer.Grow(kAnswerMargin);
    answer.SetMode(Coverage::Mode::Cut);
    answer.Rect(0.0f, kShelfTop, 1080.0f, 1920.0f);
    DollRegion(answer);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
