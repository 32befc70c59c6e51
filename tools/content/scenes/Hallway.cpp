// A front hallway in the evening: three framed portraits of the family on the wall, three coats
// on the hooks, a wall lamp, a black cat sitting on the boards in front of the console table,
// and on the table the family photo, in which a fourth, a boy, stands at the edge in the shade
// of a tree.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kConsoleTop = 1080.0f;
constexpr float kPhotoX0 = 330.0f;
constexpr float kPhotoX1 = 740.0f;
constexpr float kPhotoY0 = 730.0f;
constexpr float kPhotoY1 = 1064.0f;

enum class Hair { Long, Short, Pigtails };

struct Member {
    Colour hair;
    Colour shirt;
    Hair style;
    float height;  // of the head, in pixels
};

constexpr Colour kSkin = Hex(0xe0b898);
constexpr Member kMother{Hex(0x2a1a12), Hex(0xa83a3a), Hair::Long, 1.0f};
constexpr Member kFather{Hex(0x3a2a1a), Hex(0x3a5a8a), Hair::Short, 1.1f};
constexpr Member kDaughter{Hex(0xd8b060), Hex(0xe0c040), Hair::Pigtails, 0.85f};
// The boy stands a step behind the others at the photo's right edge, which cuts off half of
// him, in the shade the tree out of the picture casts; his shirt is the grey-green of the grass
// behind him.
constexpr Member kStranger{Hex(0x4a3a2a), Hex(0x7a8a70), Hair::Short, 0.8f};
constexpr float kStrangerX = 0.96f;
constexpr float kStrangerY = 0.3f;

// A head-and-shoulders figure: `head` is the head's centre, `unit` the head's half-height.
void Person(Canvas& pic, Vec2 head, float unit, const Member& m) {
    const float u = unit * m.height;
    Coverage& shoulders = pic.Shape();
    shoulders.Ellipse(head + Vec2{0.0f, 2.3f * u}, 1.7f * u, 1.3f * u, 1.5f);
    shoulders.Rect(head.x - 0.35f * u, head.y + 0.6f * u, head.x + 0.35f * u, head.y + 1.3f * u,
                   1.2f);
    pic.Fill(shoulders, Paint::Vertical(head.y + u, Shade(m.shirt, 1.2f), head.y + 3.5f * u,
                                        Shade(m.shirt, 0.6f)));
    Coverage& neck = pic.Shape();
    neck.Rect(head.x - 0.3f * u, head.y + 0.5f * u, head.x + 0.3f * u, head.y + 1.1f * u, 1.2f);
    pic.Fill(neck, Shade(kSkin, 0.85f));
    if (m.style == Hair::Long) {
        Coverage& back = pic.Shape();
        back.RoundRect(head.x - 1.0f * u, head.y - 0.6f * u, head.x + 1.0f * u, head.y + 1.5f * u,
                       0.8f * u, 1.5f);
        pic.Fill(back, m.hair);
    }
    Coverage& face = pic.Shape();
    face.Ellipse(head, 0.78f * u, u, 1.5f);
    pic.Fill(face,
             Paint::Radial(head - Vec2{0.2f * u, 0.3f * u}, 1.2f * u, kSkin, Shade(kSkin, 0.75f)));
    Coverage& hair = pic.Shape();
    hair.Ellipse(head - Vec2{0.0f, 0.55f * u}, 0.86f * u, 0.55f * u, 1.5f);
    if (m.style == Hair::Pigtails) {
        hair.Ellipse(head + Vec2{-1.0f * u, 0.2f * u}, 0.25f * u, 0.5f * u, 1.5f);
        hair.Ellipse(head + Vec2{1.0f * u, 0.2f * u}, 0.25f * u, 0.5f * u, 1.5f);
    }
    pic.Fill(hair, m.hair);
    Coverage& eyes = pic.Shape();
    eyes.Circle(head + Vec2{-0.3f * u, 0.05f * u}, 0.08f * u, 1.0f);
    eyes.Circle(head + Vec2{0.3f * u, 0.05f * u}, 0.08f * u, 1.0f);
    pic.Fill(eyes, Hex(0x1a1210));
    Coverage& smile = pic.Shape();
    smile.Curve(head + Vec2{-0.25f * u, 0.45f * u}, head + Vec2{0.0f, 0.6f * u},
                head + Vec2{0.25f * u, 0.45f * u}, 0.07f * u, 0.07f * u, 1.0f);
    pic.Fill(smile, Hex(0x7a3a30));
}

// A portrait frame on the wall with one member, its shadow below and to the right.
void Portrait(StageArt& art, float x0, float y0, const Member& m) {
    Canvas& pic = art.Picture();
    const float w = 150.0f;
    const float h = 190.0f;
    Coverage& shadow = pic.Shape();
    shadow.Rect(x0 + 10.0f, y0 + 14.0f, x0 + w + 10.0f, y0 + h + 14.0f, 10.0f);
    pic.Fill(shadow, Hex(0x000000, 0.35f));
    pic.FillRect(x0, y0, x0 + w, y0 + h,
                 Paint::Linear({x0, y0}, Hex(0x2a2a2a), {x0 + w, y0 + h}, Hex(0x0a0a0a)));
    pic.FillRect(x0 + 14.0f, y0 + 14.0f, x0 + w - 14.0f, y0 + h - 14.0f,
                 Paint::Vertical(y0, Hex(0xc8c0b0), y0 + h, Hex(0x9a9080)));
    Canvas inner(static_cast<int>(w - 28.0f), static_cast<int>(h - 28.0f), Hex(0xc0b8a8));
    inner.FillAll(Paint::Vertical(0.0f, Hex(0xcac2b2), h - 28.0f, Hex(0x8a8274)));
    Person(inner, {(w - 28.0f) * 0.5f, 62.0f}, 30.0f, m);
    pic.Blit(inner, static_cast<int>(x0 + 14.0f), static_cast<int>(y0 + 14.0f));
}

void DrawWall(Canvas& pic) {
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, 1240.0f, Hex(0x5a5a4a), 1601u);
    pic.FillRect(0.0f, 880.0f, 1080.0f, 1240.0f,
                 Paint::Vertical(880.0f, Hex(0x3e4a3a), 1240.0f, Hex(0x2a3228))
                     .Textured(0.1f, {6.0f, 100.0f}, 1603u));
    pic.FillRect(0.0f, 872.0f, 1080.0f, 886.0f, Hex(0x5a6a50));
    for (float x = 30.0f; x < 1080.0f; x += 210.0f) {
        Coverage& panel = pic.Shape();
        panel.RoundRect(x, 920.0f, x + 170.0f, 1200.0f, 4.0f, 2.0f);
        pic.Fill(panel, Hex(0x000000, 0.16f));
    }
    kit::Floorboards(pic, 1240.0f, 1920.0f, Hex(0x3a2818), 1605u);
}

// The lamp takes no event of its own: a tap there is simply wrong.
void DrawSconce(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 at{130.0f, 420.0f};
    pic.Glow(at, 700.0f, Hex(0xc89050), 0.45f);
    Coverage& arm = pic.Shape();
    arm.Curve({at.x - 40.0f, at.y + 120.0f}, {at.x - 40.0f, at.y + 40.0f}, at + Vec2{0.0f, 30.0f},
              8.0f, 6.0f, 1.5f);
    pic.Fill(arm, Hex(0x2a2014));
    Coverage& glass = pic.Shape();
    glass.Ellipse(at, 48.0f, 64.0f, 1.5f);
    pic.Fill(glass, Paint::Radial(at, 64.0f, Hex(0xfff2d0), Hex(0xe8a850)));
    pic.Glow(at, 150.0f, Hex(0xffe0a0), 0.7f);
}

void DrawCoats(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillRect(800.0f, 380.0f, 1060.0f, 404.0f,
                 Paint::Vertical(380.0f, Hex(0x6a4a2a), 404.0f, Hex(0x2a1a0c)));
    const std::array<Colour, 3> colours{Hex(0x6a2a2a), Hex(0x2a3a5a), Hex(0xc0a040)};
    const std::array<float, 3> lengths{420.0f, 470.0f, 300.0f};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const float x = 850.0f + 80.0f * static_cast<float>(i);
        Coverage& hook = pic.Shape();
        hook.Circle({x, 400.0f}, 8.0f, 1.2f);
        pic.Fill(hook, Hex(0xb0a080));
        Coverage& coat = pic.Shape();
        const std::array<Vec2, 5> body{Vec2{x - 30.0f, 412.0f},
                                       {x + 30.0f, 412.0f},
                                       {x + 70.0f, 412.0f + lengths[i]},
                                       {x - 70.0f, 412.0f + lengths[i]},
                                       {x - 40.0f, 430.0f}};
        coat.Polygon(body, 2.0f);
        coat.Ellipse({x, 420.0f}, 40.0f, 20.0f, 2.0f);
        pic.Fill(coat, Paint::Linear({x - 70.0f, 0.0f}, Shade(colours[i], 0.6f), {x + 70.0f, 0.0f},
                                     Shade(colours[i], 1.2f))
                           .Textured(0.15f, {10.0f, 60.0f}, 1611u + static_cast<std::uint32_t>(i)));
        Coverage& fold = pic.Shape();
        fold.Line({x, 440.0f}, {x + 6.0f, 400.0f + lengths[i]}, 4.0f, 3.0f);
        pic.Fill(fold, Hex(0x000000, 0.25f));
    }
    Coverage& region = art.Mask().Shape();
    region.Rect(780.0f, 370.0f, 1075.0f, 900.0f);
    art.PaintRegion("coats", region);
}

void DrawConsole(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillRect(260.0f, kConsoleTop, 820.0f, kConsoleTop + 36.0f,
                 Paint::Vertical(kConsoleTop, Hex(0x7a5a3a), kConsoleTop + 36.0f, Hex(0x3a2614)));
    for (const float x : {290.0f, 780.0f}) {
        Coverage& leg = pic.Shape();
        leg.Taper({x, kConsoleTop + 36.0f}, {x, 1300.0f}, 22.0f, 14.0f, 1.5f);
        pic.Fill(leg, Hex(0x2a1a0c));
    }
    Coverage& shadow = pic.Shape();
    shadow.Ellipse({540.0f, 1310.0f}, 320.0f, 26.0f, 24.0f);
    pic.Fill(shadow, Hex(0x000000, 0.45f));
    // The family photo in its standing frame.
    Coverage& frameShadow = pic.Shape();
    frameShadow.Rect(kPhotoX0 + 16.0f, kPhotoY0 + 12.0f, kPhotoX1 + 22.0f, kPhotoY1 + 14.0f, 12.0f);
    pic.Fill(frameShadow, Hex(0x000000, 0.4f));
    pic.FillRect(
        kPhotoX0, kPhotoY0, kPhotoX1, kPhotoY1,
        Paint::Linear({kPhotoX0, kPhotoY0}, Hex(0xc8a860), {kPhotoX1, kPhotoY1}, Hex(0x6a5020)));
    const int iw = static_cast<int>(kPhotoX1 - kPhotoX0 - 36.0f);
    const int ih = static_cast<int>(kPhotoY1 - kPhotoY0 - 36.0f);
    Canvas photo(iw, ih, Hex(0x8aa0b0));
    const auto fw = static_cast<float>(iw);
    const auto fh = static_cast<float>(ih);
    photo.FillAll(Paint::Vertical(0.0f, Hex(0x8ab0d0), fh, Hex(0xd0d8c0)));
    Coverage& grass = photo.Shape();
    grass.Ellipse({fw * 0.5f, fh * 1.1f}, fw * 0.9f, fh * 0.45f, 4.0f);
    photo.Fill(grass, Hex(0x6a9a4a));
    // The boy behind at the edge, the parents in the back row, the girl in front.
    Person(photo, {fw * kStrangerX, fh * kStrangerY}, 30.0f, kStranger);
    Person(photo, {fw * 0.2f, fh * 0.3f}, 30.0f, kMother);
    Person(photo, {fw * 0.45f, fh * 0.27f}, 30.0f, kFather);
    Person(photo, {fw * 0.36f, fh * 0.56f}, 30.0f, kDaughter);
    // The shade of a tree just out of the picture, over its right edge and the boy in it.
    Coverage& shade = photo.Shape();
    shade.Rect(fw * 0.84f, -20.0f, fw + 40.0f, fh + 20.0f, 44.0f);
    shade.Ellipse({fw * 0.95f, fh * 0.05f}, fw * 0.2f, fh * 0.22f, 24.0f);
    photo.Fill(shade, Hex(0x18240f, 0.6f));
    pic.Blit(photo, static_cast<int>(kPhotoX0 + 18.0f), static_cast<int>(kPhotoY0 + 18.0f));
    Coverage& glare = pic.Shape();
    glare.Ellipse({kPhotoX0 + 120.0f, kPhotoY0 + 70.0f}, 90.0f, 30.0f, 30.0f, -0.4f);
    pic.Fill(glare, Hex(0xffffff, 0.12f));

    Coverage& region = art.Mask().Shape();
    region.Rect(kPhotoX0, kPhotoY0, kPhotoX1, kPhotoY1);
    art.PaintRegion("family photo", region);
}

// The family's cat, sitting on the boards in front of the console table and looking out: a big
// black shape and two eyes that catch the lamp's light, the first thing in the hall the eye
// meets.
void DrawCat(StageArt& art) {
    Canvas& pic = art.Picture();
    constexpr float k = 1.6f;
    const Vec2 head{640.0f, 1480.0f};
    Coverage& floorShadow = pic.Shape();
    floorShadow.Ellipse(head + Vec2{-90.0f, 100.0f}, 240.0f, 34.0f, 20.0f);
    pic.Fill(floorShadow, Hex(0x000000, 0.4f));
    Coverage& cat = pic.Shape();
    cat.Ellipse(head + k * Vec2{-70.0f, 34.0f}, 90.0f * k, 40.0f * k, 3.0f);
    cat.Ellipse(head, 40.0f * k, 34.0f * k, 3.0f);
    const std::array<Vec2, 3> left{head + k * Vec2{-36.0f, -12.0f}, head + k * Vec2{-10.0f, -26.0f},
                                   head + k * Vec2{-30.0f, -58.0f}};
    const std::array<Vec2, 3> right{head + k * Vec2{36.0f, -12.0f}, head + k * Vec2{10.0f, -26.0f},
                                    head + k * Vec2{30.0f, -58.0f}};
    cat.Polygon(left, 2.0f);
    cat.Polygon(right, 2.0f);
    cat.Curve(head + k * Vec2{-150.0f, 50.0f}, head + k * Vec2{-210.0f, 60.0f},
              head + k * Vec2{-200.0f, 10.0f}, 14.0f * k, 8.0f * k, 2.0f);
    pic.Fill(cat, Hex(0x0c0a08));
    Coverage& eyes = pic.Shape();
    eyes.Ellipse(head + k * Vec2{-15.0f, -2.0f}, 8.0f * k, 6.0f * k, 1.2f);
    eyes.Ellipse(head + k * Vec2{15.0f, -2.0f}, 8.0f * k, 6.0f * k, 1.2f);
    pic.Fill(eyes, Hex(0xd8e070));
    pic.Glow(head + k * Vec2{-15.0f, -2.0f}, 14.0f * k, Hex(0xe8f080), 0.5f);
    pic.Glow(head + k * Vec2{15.0f, -2.0f}, 14.0f * k, Hex(0xe8f080), 0.5f);
    Coverage& region = art.Mask().Shape();
    region.Rect(head.x - 220.0f * k, head.y - 70.0f * k, head.x + 60.0f * k, head.y + 84.0f * k);
    art.PaintRegion("cat on the floor", region);
}

}  // namespace

void Hallway(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawWall(pic);
    DrawSconce(art);
    Portrait(art, 300.0f, 380.0f, kMother);
    Portrait(art, 470.0f, 380.0f, kFather);
    Portrait(art, 640.0f, 380.0f, kDaughter);
    Coverage& portraits = art.Mask().Shape();
    portraits.Rect(290.0f, 370.0f, 800.0f, 590.0f);
    art.PaintRegion("portraits", portraits);
    DrawCoats(art);
    DrawConsole(art);
    DrawCat(art);
    kit::Finish(pic, art.Seed(), Hex(0x3a3a30), 0.0f, 0.1f, 0.8f);

    // The boy in the photo, head and shoulders, with a margin for a finger that reaches over the
    // frame's edge: he is the fourth.
    const float fw = kPhotoX1 - kPhotoX0 - 36.0f;
    const float fh = kPhotoY1 - kPhotoY0 - 36.0f;
    const Vec2 head{kPhotoX0 + 18.0f + fw * kStrangerX, kPhotoY0 + 18.0f + fh * kStrangerY};
    Coverage& answer = art.Mask().Shape();
    answer.Rect(head.x - 62.0f, head.y - 56.0f, head.x + 62.0f, kPhotoY1 - 18.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
