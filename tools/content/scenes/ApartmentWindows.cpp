// The brick front of an old block of flats at night, five windows to a floor: some lit behind
// drawn curtains, some dark, their curtains not quite meeting. A neighbour's shadow on one curtain,
// a cat on a sill, the street lamp below. In one dark window the curtain is held an inch aside by
// four pale fingers, and an eye looks out of the gap.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr std::array<float, 5> kColumns{58.0f, 274.0f, 490.0f, 706.0f, 922.0f};  // left edges
constexpr std::array<float, 6> kFloors{390.0f, 640.0f, 890.0f, 1140.0f, 1390.0f, 1640.0f};
constexpr float kWindowW = 140.0f;
constexpr float kWindowH = 180.0f;
constexpr std::size_t kWatcher = 7;      // second floor from the top, third column
constexpr std::size_t kSilhouette = 11;  // lit, with someone moving in the room
constexpr std::size_t kCat = 1;
// Which windows are lit, row by row from the top.
constexpr std::array<bool, 30> kLit{true, false, true,  true, false, false, true,  false,
                                    true, false, true,  true, false, false, true,  false,
                                    true, true,  false, true, true,  false, false, true,
                                    true, false, true,  true, false, true};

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

void DrawWindow(StageArt& art, std::size_t i, Coverage& silhouetteRegion, Coverage& catRegion) {
    Canvas& pic = art.Picture();
    const Vec2 o = WindowOrigin(i);
    Coverage& frame = pic.Shape();
    frame.Rect(o.x - 10.0f, o.y - 10.0f, o.x + kWindowW + 10.0f, o.y + kWindowH + 10.0f);
    pic.Fill(frame, Hex(0x1a1410));
    if (kLit[i]) {
        pic.FillRect(o.x, o.y, o.x + kWindowW, o.y + kWindowH,
                     Paint::Radial(o + Vec2{kWindowW * 0.5f, kWindowH * 0.3f}, kWindowH,
                                   Hex(0xf0c070), Hex(0x8a5020)));
        DrawCurtains(pic, o, Hex(0xd0a060, 0.75f), 0.0f);
        if (i == kSilhouette) {
            Coverage& person = pic.Shape();
            kit::Figure(person, o + Vec2{kWindowW * 0.62f, kWindowH + 120.0f}, 300.0f, 0.0f, 1.0f);
            person.Blur(6);
            Coverage clip(pic.Width(), pic.Height());
            clip.Rect(o.x, o.y, o.x + kWindowW, o.y + kWindowH);
            person.Intersect(clip);
            pic.Fill(person, Hex(0x2a1408, 0.8f));
            silhouetteRegion.Rect(o.x - 12.0f, o.y - 12.0f, o.x + kWindowW + 12.0f,
                                  o.y + kWindowH + 12.0f);
        }
        pic.Glow(o + Vec2{kWindowW * 0.5f, kWindowH * 0.5f}, 200.0f, Hex(0x6a4018), 0.25f);
    } else {
        pic.FillRect(o.x, o.y, o.x + kWindowW, o.y + kWindowH,
                     Paint::Vertical(o.y, Hex(0x10141c), o.y + kWindowH, Hex(0x06080c)));
        // The night sky's faint reflection across the glass.
        Coverage& sheen = pic.Shape();
        kit::Quad(sheen, o + Vec2{20.0f, 0.0f}, o + Vec2{60.0f, 0.0f}, o + Vec2{10.0f, kWindowH},
                  o + Vec2{-30.0f, kWindowH}, 10.0f);
        Coverage clip(pic.Width(), pic.Height());
        clip.Rect(o.x, o.y, o.x + kWindowW, o.y + kWindowH);
        sheen.Intersect(clip);
        pic.Fill(sheen, Hex(0x3a4a6a, 0.18f), Blend::Add);
        const Vec2 gap = o + Vec2{kWindowW * 0.5f + 8.0f, kWindowH * 0.52f};
        if (i == kWatcher) {
            // Behind the gap the curtain leaves: a face close to the glass, barely lighter than
            // the dark room, one eye in the gap, looking out.
            Coverage& face = pic.Shape();
            face.Ellipse(gap + Vec2{2.0f, 4.0f}, 22.0f, 32.0f, 4.0f);
            pic.Fill(face,
                     Paint::Radial(gap + Vec2{-4.0f, -6.0f}, 36.0f, Hex(0x44484a), Hex(0x101214)));
            Coverage& eye = pic.Shape();
            eye.Ellipse(gap + Vec2{0.0f, -8.0f}, 4.5f, 2.6f, 1.0f);
            pic.Fill(eye, Hex(0x9a9a92));
            Coverage& pupil = pic.Shape();
            pupil.Circle(gap + Vec2{-1.0f, -8.0f}, 1.8f, 0.8f);
            pic.Fill(pupil, Hex(0x050505));
        }
        // Dark flats' curtains seldom meet exactly; only the watcher's gap is held open.
        const float parted = i == kWatcher ? 12.0f : static_cast<float>((i * 7u) % 5u) * 2.0f;
        DrawCurtains(pic, o, Hex(0x1c1a20, 0.9f), parted);
        if (i == kWatcher) {
            // The fingers that hold the cloth aside, curled around its edge, in the gloom.
            Coverage& fingers = pic.Shape();
            constexpr std::array<float, 4> kReach{9.0f, 11.0f, 10.0f, 8.0f};
            for (std::size_t k = 0; k < kReach.size(); ++k) {
                const float y = gap.y + 6.0f + static_cast<float>(k) * 7.0f;
                const Vec2 root{gap.x + 2.0f, y};
                fingers.Curve(root, root + Vec2{kReach[k] * 0.6f, -2.0f},
                              root + Vec2{kReach[k], 1.0f}, 5.0f, 3.5f, 1.0f);
            }
            pic.Fill(fingers, Paint::Linear({gap.x, 0.0f}, Hex(0x262829), {gap.x + 14.0f, 0.0f},
                                            Hex(0x4c4f4e)));
        }
    }
    Coverage& bars = pic.Shape();
    bars.Rect(o.x + kWindowW * 0.5f - 3.0f, o.y, o.x + kWindowW * 0.5f + 3.0f, o.y + kWindowH);
    bars.Rect(o.x, o.y + kWindowH * 0.35f - 3.0f, o.x + kWindowW, o.y + kWindowH * 0.35f + 3.0f);
    pic.Fill(bars, Hex(0x1a1410, 0.9f));
    Coverage& sill = pic.Shape();
    sill.Rect(o.x - 18.0f, o.y + kWindowH + 8.0f, o.x + kWindowW + 18.0f, o.y + kWindowH + 24.0f);
    pic.Fill(sill, Paint::Vertical(o.y + kWindowH + 8.0f, Hex(0x8a7a6a), o.y + kWindowH + 24.0f,
                                   Hex(0x2a2220)));
    if (i == kCat) {
        // A cat asleep on the sill, curled against the cold glass.
        const Vec2 c = o + Vec2{kWindowW * 0.7f, kWindowH + 8.0f};
        Coverage& cat = pic.Shape();
        cat.Ellipse(c + Vec2{0.0f, -22.0f}, 40.0f, 22.0f, 2.0f);
        cat.Circle(c + Vec2{-34.0f, -34.0f}, 16.0f, 2.0f);
        const std::array<Vec2, 3> ear1{c + Vec2{-46.0f, -44.0f}, c + Vec2{-44.0f, -60.0f},
                                       c + Vec2{-36.0f, -48.0f}};
        const std::array<Vec2, 3> ear2{c + Vec2{-30.0f, -48.0f}, c + Vec2{-22.0f, -60.0f},
                                       c + Vec2{-20.0f, -42.0f}};
        cat.Polygon(ear1, 1.5f);
        cat.Polygon(ear2, 1.5f);
        cat.Curve(c + Vec2{36.0f, -10.0f}, c + Vec2{50.0f, 10.0f}, c + Vec2{20.0f, 14.0f}, 8.0f,
                  5.0f);
        pic.Fill(cat, Hex(0x0a0808));
        catRegion.Rect(c.x - 70.0f, c.y - 80.0f, c.x + 70.0f, c.y + 30.0f);
    }
}

void DrawStreetLamp(StageArt& art) {
    Canvas& pic = art.Picture();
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
    Coverage& region = art.Mask().Shape();
    region.Rect(head.x - 40.0f, head.y - 90.0f, head.x + 120.0f, 1920.0f);
    art.PaintRegion("street lamp", region);
}

}  // namespace

void ApartmentWindows(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawFacade(pic);
    Coverage silhouette(pic.Width(), pic.Height());
    Coverage cat(pic.Width(), pic.Height());
    for (std::size_t i = 0; i < kLit.size(); ++i) {
        DrawWindow(art, i, silhouette, cat);
    }
    art.PaintRegion("window with a shadow on the curtain", silhouette);
    art.PaintRegion("cat on a sill", cat);
    DrawStreetLamp(art);
    kit::Finish(pic, art.Seed(), Hex(0x2a3040), 0.03f, 0.12f, 0.8f);

    // The dark window where the curtain is held aside, frame and sill included.
    const Vec2 o = WindowOrigin(kWatcher);
    Coverage& answer = art.Mask().Shape();
    answer.Rect(o.x - 14.0f, o.y - 14.0f, o.x + kWindowW + 14.0f, o.y + kWindowH + 26.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
