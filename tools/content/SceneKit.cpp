#include "tools/content/SceneKit.h"

#include <array>
#include <cmath>

namespace content::kit {
namespace {

Vec2 Along(float angle, float length) {
    return {std::cos(angle) * length, std::sin(angle) * length};
}

}  // namespace

void Quad(Coverage& shape, Vec2 a, Vec2 b, Vec2 c, Vec2 d, float feather) {
    const std::array<Vec2, 4> points{a, b, c, d};
    shape.Polygon(points, feather);
}

void Figure(Coverage& shape, Vec2 feet, float height, float lean, float width) {
    // Offsets in fractions of the height; `up` runs from the feet to the top of the head.
    auto at = [&](float dx, float up) {
        return Vec2{feet.x + (dx * width + lean * up) * height, feet.y - up * height};
    };
    const float h = height;
    shape.Ellipse(at(0.0f, 0.925f), 0.062f * h, 0.075f * h);
    shape.Line(at(0.0f, 0.86f), at(0.0f, 0.80f), 0.05f * h);
    const std::array<Vec2, 8> torso{at(-0.125f, 0.81f), at(0.125f, 0.81f), at(0.105f, 0.62f),
                                    at(0.085f, 0.47f),  at(0.03f, 0.45f),  at(-0.03f, 0.45f),
                                    at(-0.085f, 0.47f), at(-0.105f, 0.62f)};
    shape.Polygon(torso);
    shape.Ellipse(at(-0.105f, 0.79f), 0.04f * h, 0.035f * h);
    shape.Ellipse(at(0.105f, 0.79f), 0.04f * h, 0.035f * h);
    // Arms hang a little away from the body, ending in long thin hands.
    shape.Taper(at(-0.12f, 0.79f), at(-0.15f, 0.45f), 0.055f * h, 0.035f * h);
    shape.Taper(at(0.12f, 0.79f), at(0.15f, 0.45f), 0.055f * h, 0.035f * h);
    shape.Taper(at(-0.15f, 0.45f), at(-0.155f, 0.36f), 0.035f * h, 0.015f * h);
    shape.Taper(at(0.15f, 0.45f), at(0.155f, 0.36f), 0.035f * h, 0.015f * h);
    shape.Taper(at(-0.05f, 0.48f), at(-0.055f, 0.02f), 0.075f * h, 0.045f * h);
    shape.Taper(at(0.05f, 0.48f), at(0.055f, 0.02f), 0.075f * h, 0.045f * h);
}

void Hand(Coverage& shape, Vec2 wrist, float angle, float size, float spread) {
    const Vec2 palm = wrist + Along(angle, 0.32f * size);
    shape.Ellipse(palm, 0.30f * size, 0.23f * size, 1.0f, angle);
    shape.Taper(wrist - Along(angle, 0.45f * size), wrist, 0.30f * size, 0.34f * size);
    constexpr std::array<float, 4> kSpread{-0.32f, -0.11f, 0.10f, 0.30f};
    constexpr std::array<float, 4> kLength{0.58f, 0.70f, 0.66f, 0.50f};
    const Vec2 side = Along(angle + 1.5707963f, 1.0f);
    for (std::size_t i = 0; i < kSpread.size(); ++i) {
        const float a = angle + kSpread[i] * spread;
        const float offset = (static_cast<float>(i) - 1.5f) * 0.12f * size;
        const Vec2 root = palm + Along(angle, 0.2f * size) + side * offset;
        const float length = kLength[i] * size;
        // Fingers curl a little toward the palm side.
        const Vec2 mid = root + Along(a, length * 0.55f) + side * (0.04f * size);
        const Vec2 tip = root + Along(a + 0.25f, length);
        shape.Curve(root, mid, tip, 0.13f * size, 0.075f * size);
    }
    const Vec2 thumbRoot = palm - side * (0.2f * size);
    const float ta = angle - 0.9f * spread;
    shape.Curve(thumbRoot, thumbRoot + Along(ta, 0.3f * size),
                thumbRoot + Along(ta + 0.4f, 0.5f * size), 0.14f * size, 0.08f * size);
}

void Branch(Coverage& shape, Random& random, Vec2 from, float angle, float length, float width,
            int depth) {
    const float bend = random.Range(-0.25f, 0.25f);
    const Vec2 to = from + Along(angle + bend, length);
    const Vec2 control = from + Along(angle - bend * 0.5f, length * 0.5f);
    shape.Curve(from, control, to, width, width * 0.62f);
    if (depth <= 0 || width < 1.5f) {
        return;
    }
    const int children = random.Chance(0.35f) ? 3 : 2;
    for (int i = 0; i < children; ++i) {
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        const float a = angle + bend + side * random.Range(0.25f, 0.7f);
        Branch(shape, random, to, a, length * random.Range(0.55f, 0.8f), width * 0.6f, depth - 1);
    }
}

void Tree(Coverage& shape, Random& random, Vec2 base, float height, float trunkWidth) {
    const float lean = random.Range(-0.06f, 0.06f);
    const Vec2 top = base + Vec2{lean * height, -height * 0.55f};
    shape.Taper(base + Vec2{0.0f, 10.0f}, top, trunkWidth, trunkWidth * 0.55f);
    // Roots flare out at the foot of the trunk.
    shape.Curve(base + Vec2{-trunkWidth * 0.3f, -trunkWidth * 0.5f},
                base + Vec2{-trunkWidth * 0.6f, 0.0f}, base + Vec2{-trunkWidth * 1.3f, 12.0f},
                trunkWidth * 0.4f, 4.0f);
    shape.Curve(base + Vec2{trunkWidth * 0.3f, -trunkWidth * 0.5f},
                base + Vec2{trunkWidth * 0.6f, 0.0f}, base + Vec2{trunkWidth * 1.3f, 12.0f},
                trunkWidth * 0.4f, 4.0f);
    const float up = -1.5707963f + lean;
    Branch(shape, random, top, up + random.Range(-0.5f, -0.2f), height * 0.3f, trunkWidth * 0.5f,
           4);
    Branch(shape, random, top, up + random.Range(0.2f, 0.5f), height * 0.3f, trunkWidth * 0.5f, 4);
    Branch(shape, random, top, up, height * 0.35f, trunkWidth * 0.5f, 4);
    for (int i = 0; i < 3; ++i) {
        const Vec2 at = Lerp(base, top, random.Range(0.35f, 0.85f));
        const float side = random.Chance(0.5f) ? -1.0f : 1.0f;
        Branch(shape, random, at, up + side * random.Range(0.7f, 1.2f), height * 0.18f,
               trunkWidth * 0.3f, 3);
    }
}

void Moon(Canvas& canvas, Vec2 centre, float radius, std::uint32_t seed) {
    canvas.Glow(centre, radius * 5.0f, Hex(0x4a5a78), 0.35f);
    canvas.Glow(centre, radius * 2.2f, Hex(0x9aa8c0), 0.35f);
    Coverage& disc = canvas.Shape();
    disc.Circle(centre, radius, 1.5f);
    canvas.Fill(disc, Paint::Radial(centre - Vec2{radius * 0.3f, radius * 0.3f}, radius * 1.4f,
                                    Hex(0xeee9d6), Hex(0xa9a690))
                          .Textured(0.10f, {radius * 0.35f, radius * 0.35f}, seed));
    Random random(seed);
    for (int i = 0; i < 6; ++i) {
        const float a = random.Range(0.0f, 6.2831853f);
        const float d = random.Range(0.0f, 0.7f) * radius;
        const float r = random.Range(0.08f, 0.22f) * radius;
        Coverage& crater = canvas.Shape();
        crater.Circle(centre + Along(a, d), r, r * 0.6f);
        canvas.Fill(crater, Hex(0x77756a, 0.45f));
    }
}

void Stars(Canvas& canvas, Random& random, int count, float x0, float y0, float x1, float y1) {
    for (int i = 0; i < count; ++i) {
        const Vec2 p{random.Range(x0, x1), random.Range(y0, y1)};
        const float bright = random.Range(0.15f, 0.7f);
        Coverage& star = canvas.Shape();
        star.Circle(p, random.Range(0.6f, 1.6f));
        canvas.Fill(star, Hex(0xc8d2ff, bright), Blend::Add);
    }
}

void Face(Canvas& canvas, Vec2 centre, float height, Colour skin, float opacity) {
    const float h = height;
    Coverage& head = canvas.Shape();
    head.Ellipse(centre, 0.36f * h, 0.5f * h, 0.06f * h);
    canvas.Fill(head,
                Paint::Radial(centre - Vec2{0.0f, 0.1f * h}, 0.6f * h, skin, Shade(skin, 0.45f))
                    .Opacity(opacity));
    const Colour hollow = Hex(0x050506);
    for (const float side : {-1.0f, 1.0f}) {
        Coverage& socket = canvas.Shape();
        socket.Ellipse(centre + Vec2{side * 0.15f * h, -0.07f * h}, 0.1f * h, 0.075f * h, 0.04f * h,
                       side * 0.2f);
        canvas.Fill(socket, WithAlpha(hollow, 0.9f * opacity));
    }
    Coverage& nose = canvas.Shape();
    nose.Ellipse(centre + Vec2{0.0f, 0.1f * h}, 0.035f * h, 0.05f * h, 0.03f * h);
    canvas.Fill(nose, WithAlpha(hollow, 0.45f * opacity));
    Coverage& mouth = canvas.Shape();
    mouth.Ellipse(centre + Vec2{0.0f, 0.28f * h}, 0.1f * h, 0.06f * h, 0.03f * h);
    canvas.Fill(mouth, WithAlpha(hollow, 0.85f * opacity));
}

void Eyes(Canvas& canvas, Vec2 centre, float spacing, float size, Colour colour) {
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 eye = centre + Vec2{side * spacing * 0.5f, 0.0f};
        canvas.Glow(eye, size * 5.0f, colour, 0.25f);
        Coverage& shape = canvas.Shape();
        shape.Ellipse(eye, size, size * 0.45f, 1.5f, side * -0.25f);
        canvas.Fill(shape, Paint::Radial(eye, size, Mix(colour, Hex(0xffffff), 0.5f), colour));
        Coverage& pupil = canvas.Shape();
        pupil.Ellipse(eye, size * 0.14f, size * 0.38f);
        canvas.Fill(pupil, Hex(0x050302, 0.9f));
    }
}

void Candle(Canvas& canvas, Vec2 base, float height, float light) {
    const float w = height * 0.28f;
    canvas.Glow(base - Vec2{0.0f, height * 1.1f}, height * 6.0f, Hex(0x8a4a18), 0.35f * light);
    Coverage& dish = canvas.Shape();
    dish.Ellipse(base, w * 1.6f, w * 0.35f);
    canvas.Fill(dish, Paint::Linear(base - Vec2{w * 1.6f, 0.0f}, Hex(0x3b3022),
                                    base + Vec2{w * 1.6f, 0.0f}, Hex(0x120e0a)));
    Coverage& body = canvas.Shape();
    body.RoundRect(base.x - w * 0.5f, base.y - height, base.x + w * 0.5f, base.y - w * 0.2f,
                   w * 0.15f);
    canvas.Fill(body, Paint::Linear(base - Vec2{w * 0.5f, 0.0f}, Hex(0xd9cba4),
                                    base + Vec2{w * 0.5f, 0.0f}, Hex(0x6d6050)));
    Coverage& drip = canvas.Shape();
    drip.Line(base + Vec2{w * 0.3f, -height}, base + Vec2{w * 0.32f, -height * 0.7f}, w * 0.18f);
    canvas.Fill(drip, Hex(0xcfc19a));
    const Vec2 flame = base - Vec2{0.0f, height + w * 0.9f};
    canvas.Glow(flame, w * 5.0f, Hex(0xffa040), 0.5f * light);
    Coverage& tongue = canvas.Shape();
    tongue.Ellipse(flame + Vec2{0.0f, w * 0.25f}, w * 0.28f, w * 0.55f, 1.5f);
    tongue.Taper(flame + Vec2{0.0f, w * 0.2f}, flame - Vec2{0.0f, w * 0.75f}, w * 0.5f, 1.0f);
    canvas.Fill(tongue, Paint::Radial(flame + Vec2{0.0f, w * 0.4f}, w * 0.9f, Hex(0xfff4c0),
                                      Hex(0xff8a20)));
}

void Plaster(Canvas& canvas, float x0, float y0, float x1, float y1, Colour colour,
             std::uint32_t seed) {
    Coverage& wall = canvas.Shape();
    wall.Rect(x0, y0, x1, y1);
    canvas.Fill(wall, Paint::Vertical(y0, Shade(colour, 0.55f), y1, colour)
                          .Textured(0.14f, {70.0f, 70.0f}, seed));
    // Large damp stains.
    canvas.Fill(
        wall,
        Paint(WithAlpha(Shade(colour, 0.5f), 0.35f)).Textured(1.0f, {320.0f, 240.0f}, seed + 1u),
        Blend::Multiply);
}

void Floorboards(Canvas& canvas, float y0, float y1, Colour colour, std::uint32_t seed) {
    Coverage& floor = canvas.Shape();
    floor.Rect(0.0f, y0, static_cast<float>(canvas.Width()), y1);
    canvas.Fill(
        floor,
        Paint::Vertical(y0, Shade(colour, 0.5f), y1, colour).Textured(0.25f, {260.0f, 5.0f}, seed));
    // Boards widen toward the viewer.
    float y = y0;
    float board = 26.0f;
    Random random(seed);
    while (y < y1) {
        Coverage& gap = canvas.Shape();
        gap.Rect(0.0f, y, static_cast<float>(canvas.Width()), y + std::max(2.0f, board * 0.06f));
        canvas.Fill(gap, Hex(0x050403, 0.7f));
        // Butt joints between boards, staggered.
        const float jx = random.Range(80.0f, 900.0f);
        Coverage& joint = canvas.Shape();
        joint.Rect(jx, y, jx + 3.0f, y + board);
        canvas.Fill(joint, Hex(0x050403, 0.5f));
        y += board;
        board *= 1.16f;
    }
}

void Finish(Canvas& canvas, std::uint64_t seed, Colour fog, float fogTop, float fogBottom,
            float vignette) {
    FogLayer layer;
    layer.colour = fog;
    layer.densityTop = fogTop;
    layer.densityBottom = fogBottom;
    layer.seed = seed ^ 0xf06u;
    canvas.Fog(layer);
    canvas.Vignette(vignette);
}

}  // namespace content::kit
