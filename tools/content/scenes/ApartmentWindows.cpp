// The brick front of an old block of flats at night, six windows to a floor: most lit behind
// drawn curtains, on which the people and things inside throw their shadows, the rest dark.
// The street is ordinary for the hour: a cat on a sill whose eyes catch the light, a neighbour
// standing close to a dark window to look out, one room glowing red, coats hanging from their
// hooks and lamps from their ceilings, the legs of someone up a stepladder changing a bulb. In
// one lit window the shadow of a person stands upside down, feet on the ceiling and head toward
// the floor.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr std::array<float, 6> kColumns{45.0f, 217.0f, 389.0f, 561.0f, 733.0f, 905.0f};
constexpr std::array<float, 7> kFloors{360.0f,  582.0f,  804.0f, 1026.0f,
                                       1248.0f, 1470.0f, 1692.0f};  // top edges
constexpr std::size_t kCount = kColumns.size() * kFloors.size();
constexpr float kWindowW = 130.0f;
constexpr float kWindowH = 160.0f;
constexpr std::size_t kInverted = 15;  // third floor from the top, fourth column
constexpr std::size_t kAtGlass = 9;    // dark: a neighbour standing close, looking out
constexpr std::size_t kRed = 24;       // lit red
constexpr std::size_t kCat = 4;
constexpr std::size_t kLadder = 32;  // someone up a stepladder, the body above the window

// What throws a shadow on a lit window's curtains.
enum class Shadow { None, Standing, Seated, Plant, Lamp, Pendant, Coat, Ladder };

struct Room {
    std::size_t window;
    Shadow shadow;
    float x;  // across the window, 0..1
};

constexpr std::array<Room, 18> kRooms{{{1, Shadow::Pendant, 0.4f},
                                       {2, Shadow::Standing, 0.3f},
                                       {6, Shadow::Coat, 0.3f},
                                       {7, Shadow::Seated, 0.6f},
                                       {10, Shadow::Plant, 0.25f},
                                       {13, Shadow::Standing, 0.68f},
                                       {kInverted, Shadow::Standing, 0.62f},
                                       {16, Shadow::Pendant, 0.6f},
                                       {20, Shadow::Lamp, 0.7f},
                                       {21, Shadow::Coat, 0.66f},
                                       {22, Shadow::Seated, 0.35f},
                                       {26, Shadow::Standing, 0.55f},
                                       {29, Shadow::Plant, 0.7f},
                                       {31, Shadow::Pendant, 0.35f},
                                       {kLadder, Shadow::Ladder, 0.45f},
                                       {33, Shadow::Standing, 0.36f},
                                       {36, Shadow::Coat, 0.6f},
                                       {38, Shadow::Seated, 0.5f}}};

bool Lit(std::size_t i) {
    if (i == kAtGlass || i == kCat) {
        return false;
    }
    for (const Room& r : kRooms) {
        if (r.window == i) {
            return true;
        }
    }
    return i == kRed || (i * 7u + 3u) % 5u < 2u;
}

Vec2 WindowOrigin(std::size_t i) {
    return {kColumns[i % kColumns.size()], kFloors[i / kColumns.size()]};
}

void DrawFacade(Canvas& pic) {
    pic.FillAll(Paint::Vertical(0.0f, Hex(0x05070e), 400.0f, Hex(0x141c2c)));
    Random stars(2901u);
    kit::Stars(pic, stars, 50, 0.0f, 0.0f, 1080.0f, 260.0f);
    Coverage& wall = pic.Shape();
    wall.Rect(0.0f, 250.0f, 1080.0f, 1920.0f);
    pic.Fill(wall, Paint::Vertical(250.0f, Hex(0x2a1a16), 1920.0f, Hex(0x4a3024))
                       .Textured(0.2f, {30.0f, 12.0f}, 2903u));
    Coverage& mortar = pic.Shape();
    for (float y = 262.0f; y < 1920.0f; y += 24.0f) {
        mortar.Rect(0.0f, y, 1080.0f, y + 2.0f);
        const float offset = (static_cast<int>((y - 262.0f) / 24.0f) % 2 == 0) ? 0.0f : 30.0f;
        for (float x = offset; x < 1080.0f; x += 60.0f) {
            mortar.Rect(x, y, x + 2.0f, y + 24.0f);
        }
    }
    pic.Fill(mortar, Hex(0x000000, 0.3f));
    Coverage& cornice = pic.Shape();
    cornice.Rect(0.0f, 240.0f, 1080.0f, 280.0f);
    pic.Fill(cornice, Paint::Vertical(240.0f, Hex(0x5a4a40), 280.0f, Hex(0x1a1210)));
}

void DrawCurtains(Canvas& pic, Vec2 o, Colour cloth, float gap) {
    // Two curtains meeting in the middle, with vertical folds.
    for (const float side : {0.0f, 1.0f}) {
        Coverage& curtain = pic.Shape();
        const float x0 = side < 0.5f ? o.x + 8.0f : o.x + kWindowW * 0.5f + gap;
        const float x1 = side < 0.5f ? o.x + kWindowW * 0.5f : o.x + kWindowW - 8.0f;
        curtain.Rect(x0, o.y + 8.0f, x1, o.y + kWindowH - 8.0f, 1.5f);
        pic.Fill(curtain, Paint(cloth).Textured(0.35f, {7.0f, 400.0f}, 2905u));
    }
}

// The shadow a room throws on its curtains, soft-edged and clipped to the glass. A person
// stands with the head near the top of the window and the legs below the sill.
void ShadowShape(Coverage& shape, Vec2 o, Shadow kind, float x) {
    const Vec2 at = o + Vec2{kWindowW * x, 0.0f};
    switch (kind) {
        case Shadow::Standing:
            kit::Figure(shape, at + Vec2{0.0f, kWindowH + 110.0f}, 262.0f, 0.0f, 1.0f);
            break;
        case Shadow::Seated:
            shape.Circle(at + Vec2{0.0f, kWindowH * 0.55f}, 17.0f, 2.0f);
            shape.Ellipse(at + Vec2{0.0f, kWindowH * 0.92f}, 42.0f, 36.0f, 2.0f);
            shape.Rect(at.x - 60.0f, o.y + kWindowH * 0.86f, at.x + 70.0f, o.y + kWindowH, 2.0f);
            break;
        case Shadow::Plant: {
            // A pot on the sill and a round bush of leaves above it.
            const std::array<Vec2, 4> pot{at + Vec2{-20.0f, kWindowH * 0.76f},
                                          at + Vec2{20.0f, kWindowH * 0.76f},
                                          at + Vec2{14.0f, kWindowH}, at + Vec2{-14.0f, kWindowH}};
            shape.Polygon(pot, 2.0f);
            constexpr std::array<Vec2, 7> kLeaves{Vec2{0.0f, 0.6f}, {-0.2f, 0.64f}, {0.2f, 0.62f},
                                                  {-0.1f, 0.5f},    {0.12f, 0.48f}, {0.0f, 0.4f},
                                                  {-0.26f, 0.54f}};
            for (const Vec2 leaf : kLeaves) {
                shape.Circle(at + Vec2{leaf.x * 100.0f, kWindowH * leaf.y}, 16.0f, 2.0f);
            }
            break;
        }
        case Shadow::Lamp: {
            const std::array<Vec2, 4> shade{
                at + Vec2{-18.0f, kWindowH * 0.3f}, at + Vec2{18.0f, kWindowH * 0.3f},
                at + Vec2{30.0f, kWindowH * 0.5f}, at + Vec2{-30.0f, kWindowH * 0.5f}};
            shape.Polygon(shade, 2.0f);
            shape.Rect(at.x - 3.0f, o.y + kWindowH * 0.5f, at.x + 3.0f, o.y + kWindowH, 1.5f);
            break;
        }
        case Shadow::Pendant:
            // A lamp hanging from the ceiling on its flex, a round shade at the end.
            shape.Rect(at.x - 3.5f, o.y, at.x + 3.5f, o.y + kWindowH * 0.5f, 1.5f);
            shape.Ellipse(at + Vec2{0.0f, kWindowH * 0.62f}, 26.0f, 22.0f, 2.0f);
            shape.Rect(at.x - 8.0f, o.y + kWindowH * 0.46f, at.x + 8.0f, o.y + kWindowH * 0.52f,
                       1.5f);
            break;
        case Shadow::Coat: {
            // A long coat on a hanger, hung from a hook high on the door.
            shape.Line(at + Vec2{0.0f, 2.0f}, at + Vec2{0.0f, 18.0f}, 4.0f, 1.5f);
            const std::array<Vec2, 8> coat{at + Vec2{-10.0f, 18.0f},   at + Vec2{10.0f, 18.0f},
                                           at + Vec2{34.0f, 34.0f},    at + Vec2{36.0f, 90.0f},
                                           at + Vec2{40.0f, kWindowH}, at + Vec2{-40.0f, kWindowH},
                                           at + Vec2{-36.0f, 90.0f},   at + Vec2{-34.0f, 34.0f}};
            shape.Polygon(coat, 2.0f);
            shape.Taper(at + Vec2{-34.0f, 36.0f}, at + Vec2{-40.0f, 120.0f}, 16.0f, 12.0f, 2.0f);
            shape.Taper(at + Vec2{34.0f, 36.0f}, at + Vec2{40.0f, 120.0f}, 16.0f, 12.0f, 2.0f);
            break;
        }
        case Shadow::Ladder: {
            // Someone up a stepladder to change the bulb: the legs on the top step, the rest of
            // them above the top of the window, and the ladder's legs and rungs below.
            const Vec2 feet = at + Vec2{0.0f, kWindowH * 0.7f};
            const float h = 262.0f;
            shape.Taper(feet + Vec2{-0.05f * h, -0.48f * h}, feet + Vec2{-0.055f * h, -0.02f * h},
                        0.075f * h, 0.045f * h);
            shape.Taper(feet + Vec2{0.05f * h, -0.48f * h}, feet + Vec2{0.055f * h, -0.02f * h},
                        0.075f * h, 0.045f * h);
            shape.Rect(feet.x - 30.0f, feet.y - 2.0f, feet.x + 30.0f, feet.y + 6.0f, 1.5f);
            for (const float side : {-1.0f, 1.0f}) {
                shape.Line(feet + Vec2{side * 26.0f, 4.0f}, feet + Vec2{side * 46.0f, 80.0f}, 5.0f,
                           1.5f);
            }
            shape.Rect(feet.x - 36.0f, feet.y + 34.0f, feet.x + 36.0f, feet.y + 39.0f, 1.5f);
            break;
        }
        case Shadow::None:
            break;
    }
}

void DrawRoomShadow(Canvas& pic, std::size_t i, Vec2 o, const Room& room) {
    Coverage clip(pic.Width(), pic.Height());
    clip.Rect(o.x, o.y, o.x + kWindowW, o.y + kWindowH);
    if (i != kInverted) {
        Coverage& shape = pic.Shape();
        ShadowShape(shape, o, room.shadow, room.x);
        shape.Blur(5);
        shape.Intersect(clip);
        pic.Fill(shape, Hex(0x2a1408, 0.78f));
        return;
    }
    // The same standing shadow, the same size and softness, turned over top to bottom in its
    // window: the feet go up past the lintel, the head hangs toward the sill.
    Canvas upright(pic.Width(), pic.Height(), Hex(0x000000, 0.0f));
    Coverage& shape = upright.Shape();
    ShadowShape(shape, o, room.shadow, room.x);
    shape.Blur(5);
    shape.Intersect(clip);
    upright.Fill(shape, Hex(0x2a1408, 0.78f));
    const int top = static_cast<int>(o.y);
    const int bottom = static_cast<int>(o.y + kWindowH);
    for (int y = top; y < bottom; ++y) {
        for (int x = static_cast<int>(o.x); x < static_cast<int>(o.x + kWindowW); ++x) {
            const Rgba8 c = upright.At(x, top + bottom - 1 - y);
            const float a = static_cast<float>(c.a) / 255.0f;
            if (a <= 0.0f) {
                continue;
            }
            const Rgba8 d = pic.At(x, y);
            auto mix = [a](std::uint8_t under, std::uint8_t over) {
                return static_cast<std::uint8_t>(static_cast<float>(under) * (1.0f - a) +
                                                 static_cast<float>(over) * a + 0.5f);
            };
            pic.Set(x, y, Rgba8{mix(d.r, c.r), mix(d.g, c.g), mix(d.b, c.b), d.a});
        }
    }
}

// A neighbour in a dark flat standing close to the glass to look down at the street, the face
// and hands just caught by the lamp below.
void DrawNeighbour(Canvas& pic, Vec2 o) {
    Coverage clip(pic.Width(), pic.Height());
    clip.Rect(o.x, o.y, o.x + kWindowW, o.y + kWindowH);
    Coverage& body = pic.Shape();
    kit::Figure(body, o + Vec2{kWindowW * 0.45f, kWindowH + 201.0f}, 330.0f, 0.0f, 1.2f);
    body.Intersect(clip);
    pic.Fill(body, Hex(0x24262e));
    const Vec2 face = o + Vec2{kWindowW * 0.45f, 56.0f};  // where the figure's head is
    Coverage& skin = pic.Shape();
    skin.Ellipse(face + Vec2{0.0f, 3.0f}, 17.0f, 21.0f, 2.0f);
    pic.Fill(skin, Paint::Vertical(face.y - 16.0f, Hex(0x7a6e60), face.y + 24.0f, Hex(0x3a322c)));
    Coverage& hair = pic.Shape();
    hair.Ellipse(face + Vec2{0.0f, -12.0f}, 17.0f, 10.0f, 2.0f);
    pic.Fill(hair, Hex(0x121014));
    Coverage& eyes = pic.Shape();
    eyes.Circle(face + Vec2{-6.0f, 1.0f}, 2.2f);
    eyes.Circle(face + Vec2{6.0f, 1.0f}, 2.2f);
    pic.Fill(eyes, Hex(0x0a0a0a));
}

void DrawWindow(Canvas& pic, std::size_t i) {
    const Vec2 o = WindowOrigin(i);
    Coverage& frame = pic.Shape();
    frame.Rect(o.x - 10.0f, o.y - 10.0f, o.x + kWindowW + 10.0f, o.y + kWindowH + 10.0f);
    pic.Fill(frame, Hex(0x1a1410));
    if (Lit(i)) {
        const bool red = i == kRed;
        pic.FillRect(o.x, o.y, o.x + kWindowW, o.y + kWindowH,
                     Paint::Radial(o + Vec2{kWindowW * 0.5f, kWindowH * 0.3f}, kWindowH,
                                   red ? Hex(0xd04028) : Hex(0xf0c070),
                                   red ? Hex(0x5a1008) : Hex(0x8a5020)));
        DrawCurtains(pic, o, red ? Hex(0x8a2018, 0.7f) : Hex(0xd0a060, 0.75f), 0.0f);
        for (const Room& room : kRooms) {
            if (room.window == i) {
                DrawRoomShadow(pic, i, o, room);
            }
        }
        pic.Glow(o + Vec2{kWindowW * 0.5f, kWindowH * 0.5f}, 190.0f,
                 red ? Hex(0x6a1008) : Hex(0x6a4018), 0.25f);
    } else {
        pic.FillRect(o.x, o.y, o.x + kWindowW, o.y + kWindowH,
                     Paint::Vertical(o.y, Hex(0x10141c), o.y + kWindowH, Hex(0x06080c)));
        if (i == kAtGlass) {
            DrawNeighbour(pic, o);
        } else {
            const float parted = static_cast<float>((i * 7u) % 5u) * 2.0f;
            DrawCurtains(pic, o, Hex(0x1c1a20, 0.9f), parted);
        }
        // The night sky's faint reflection across the glass.
        Coverage& sheen = pic.Shape();
        kit::Quad(sheen, o + Vec2{20.0f, 0.0f}, o + Vec2{60.0f, 0.0f}, o + Vec2{10.0f, kWindowH},
                  o + Vec2{-30.0f, kWindowH}, 10.0f);
        Coverage clip(pic.Width(), pic.Height());
        clip.Rect(o.x, o.y, o.x + kWindowW, o.y + kWindowH);
        sheen.Intersect(clip);
        pic.Fill(sheen, Hex(0x3a4a6a, 0.18f), Blend::Add);
    }
    Coverage& bars = pic.Shape();
    bars.Rect(o.x + kWindowW * 0.5f - 3.0f, o.y, o.x + kWindowW * 0.5f + 3.0f, o.y + kWindowH);
    bars.Rect(o.x, o.y + kWindowH * 0.35f - 3.0f, o.x + kWindowW, o.y + kWindowH * 0.35f + 3.0f);
    pic.Fill(bars, Hex(0x1a1410, 0.9f));
    Coverage& sill = pic.Shape();
    sill.Rect(o.x - 16.0f, o.y + kWindowH + 8.0f, o.x + kWindowW + 16.0f, o.y + kWindowH + 22.0f);
    pic.Fill(sill, Paint::Vertical(o.y + kWindowH + 8.0f, Hex(0x8a7a6a), o.y + kWindowH + 22.0f,
                                   Hex(0x2a2220)));
}

// A cat sitting up on a dark sill, its eyes throwing back the street lamp's light.
void DrawCat(Canvas& pic) {
    const Vec2 o = WindowOrigin(kCat);
    const Vec2 c = o + Vec2{kWindowW * 0.62f, kWindowH + 8.0f};
    Coverage& cat = pic.Shape();
    cat.Ellipse(c + Vec2{0.0f, -34.0f}, 26.0f, 36.0f, 2.0f);
    cat.Circle(c + Vec2{-4.0f, -78.0f}, 17.0f, 2.0f);
    const std::array<Vec2, 3> ear1{c + Vec2{-20.0f, -86.0f}, c + Vec2{-18.0f, -106.0f},
                                   c + Vec2{-8.0f, -92.0f}};
    const std::array<Vec2, 3> ear2{c + Vec2{0.0f, -92.0f}, c + Vec2{10.0f, -106.0f},
                                   c + Vec2{12.0f, -84.0f}};
    cat.Polygon(ear1, 1.5f);
    cat.Polygon(ear2, 1.5f);
    cat.Curve(c + Vec2{22.0f, -6.0f}, c + Vec2{50.0f, 0.0f}, c + Vec2{46.0f, 16.0f}, 8.0f, 5.0f);
    pic.Fill(cat, Hex(0x0a0808));
    for (const float dx : {-11.0f, 3.0f}) {
        pic.Glow(c + Vec2{dx, -80.0f}, 10.0f, Hex(0xc0e040), 0.9f);
        Coverage& eye = pic.Shape();
        eye.Ellipse(c + Vec2{dx, -80.0f}, 3.5f, 2.5f, 1.0f);
        pic.Fill(eye, Hex(0xe0f070));
    }
}

void DrawStreetLamp(Canvas& pic) {
    const Vec2 head{200.0f, 1560.0f};
    Coverage& post = pic.Shape();
    post.Rect(head.x - 8.0f, head.y, head.x + 8.0f, 1920.0f);
    post.Curve(head + Vec2{0.0f, 10.0f}, head + Vec2{0.0f, -40.0f}, head + Vec2{60.0f, -40.0f},
               10.0f, 8.0f);
    pic.Fill(post, Hex(0x0a0a0c));
    const Vec2 bulb = head + Vec2{70.0f, -30.0f};
    pic.Glow(bulb, 500.0f, Hex(0x7a6030), 0.5f);
    Coverage& lamp = pic.Shape();
    lamp.Ellipse(bulb, 30.0f, 14.0f, 2.0f);
    pic.Fill(lamp, Paint::Radial(bulb, 30.0f, Hex(0xfff0c0), Hex(0xc09040)));
}

}  // namespace

void ApartmentWindows(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawFacade(pic);
    for (std::size_t i = 0; i < kCount; ++i) {
        DrawWindow(pic, i);
    }
    DrawCat(pic);
    DrawStreetLamp(pic);
    kit::Finish(pic, art.Seed(), Hex(0x2a3040), 0.03f, 0.12f, 0.8f);

    // The ordinary oddities, each its window with frame and sill.
    auto window = [](Coverage& shape, std::size_t i, float above) {
        const Vec2 o = WindowOrigin(i);
        shape.Rect(o.x - 14.0f, o.y - 14.0f - above, o.x + kWindowW + 14.0f,
                   o.y + kWindowH + 26.0f);
    };
    Coverage& neighbour = art.Mask().Shape();
    window(neighbour, kAtGlass, 0.0f);
    art.PaintRegion("neighbour looking out of a dark window", neighbour);
    Coverage& cat = art.Mask().Shape();
    window(cat, kCat, 0.0f);
    art.PaintRegion("cat on a sill", cat);
    Coverage& red = art.Mask().Shape();
    window(red, kRed, 0.0f);
    art.PaintRegion("window lit red", red);
    Coverage& ladder = art.Mask().Shape();
    window(ladder, kLadder, 0.0f);
    art.PaintRegion("legs of someone up a stepladder", ladder);

    // The lit window whose shadow stands upside down, frame and sill included.
    Coverage& answer = art.Mask().Shape();
    window(answer, kInverted, 0.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
