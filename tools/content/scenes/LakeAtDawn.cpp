// A still lake at dawn: pines on the far shore, a jetty with a heron standing at its end, a
// boathouse, six rowing boats and one floating capsized, all mirrored straight down in the water
// under a fine ripple. The small dark boat furthest out, over the pines' reflections, has no
// reflection of its own.
#include <algorithm>
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kShore = 690.0f;
constexpr float kFarWater = 720.0f;

struct Boat {
    Vec2 waterline;  // the middle of the hull at the water
    float length;
    Colour hull;
    bool reflected;
};

constexpr std::array<Boat, 6> kBoats{{
    {{300.0f, 1010.0f}, 300.0f, Hex(0x7a2a22), true},
    {{640.0f, 790.0f}, 150.0f, Hex(0x2a3a5a), false},
    {{560.0f, 1090.0f}, 330.0f, Hex(0xd8d0b8), true},
    {{420.0f, 885.0f}, 190.0f, Hex(0x3a5a3a), true},
    {{830.0f, 995.0f}, 230.0f, Hex(0x2a4a6a), true},
    {{232.0f, 852.0f}, 170.0f, Hex(0x7a2a22), true},
}};
constexpr std::size_t kOdd = 1;

// A rowing boat; `flip` -1 draws its reflection below the waterline.
void DrawBoat(Canvas& pic, const Boat& b, float flip, float light) {
    const float l = b.length;
    const Vec2 w = b.waterline;
    auto at = [&](float x, float up) { return Vec2{w.x + x * l, w.y - flip * up * l}; };
    Coverage& hull = pic.Shape();
    const std::array<Vec2, 6> side{at(-0.5f, 0.14f), at(0.5f, 0.18f),  at(0.44f, 0.05f),
                                   at(0.3f, 0.0f),   at(-0.36f, 0.0f), at(-0.46f, 0.06f)};
    hull.Polygon(side, 1.5f);
    pic.Fill(hull, Paint::Vertical(at(0.0f, 0.16f).y, Shade(b.hull, 1.2f * light), at(0.0f, 0.0f).y,
                                   Shade(b.hull, 0.6f * light)));
    Coverage& gunwale = pic.Shape();
    gunwale.Line(at(-0.5f, 0.14f), at(0.5f, 0.18f), 0.02f * l, 1.2f);
    pic.Fill(gunwale, Shade(Hex(0x5a3a22), light));
    Coverage& oar = pic.Shape();
    oar.Line(at(-0.1f, 0.2f), at(0.3f, 0.02f), 0.012f * l, 1.2f);
    oar.Ellipse(at(0.33f, 0.0f), 0.05f * l, 0.012f * l, 1.2f);
    pic.Fill(oar, Shade(Hex(0xa8885a), light));
}

void DrawSkyAndShore(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillRect(0.0f, 0.0f, 1080.0f, kShore + 40.0f,
                 Paint::Vertical(0.0f, Hex(0x3a4a6a), kShore, Hex(0xe8b890)));
    pic.Glow({600.0f, kShore - 20.0f}, 500.0f, Hex(0xffc890), 0.45f);
    Coverage& pines = pic.Shape();
    Random& random = art.Rng();
    for (float x = -20.0f; x < 1100.0f; x += random.Range(30.0f, 60.0f)) {
        const float h = random.Range(90.0f, 200.0f);
        const std::array<Vec2, 3> tree{
            Vec2{x - h * 0.22f, kShore}, {x, kShore - h}, {x + h * 0.22f, kShore}};
        pines.Polygon(tree, 2.0f);
    }
    pic.Fill(pines, Hex(0x1a2420));
}

void DrawWater(Canvas& pic) {
    pic.FillRect(0.0f, kShore, 1080.0f, 1920.0f,
                 Paint::Vertical(kShore, Hex(0xd8a888), 1920.0f, Hex(0x2a3a50)));
    // The far pines mirrored, blurred by the faintest ripples.
    Coverage& mirrored = pic.Shape();
    for (float x = -20.0f; x < 1100.0f; x += 44.0f) {
        const float h = 110.0f + 40.0f * static_cast<float>(static_cast<int>(x) % 3);
        const std::array<Vec2, 3> tree{
            Vec2{x - h * 0.22f, kShore}, {x, kShore + h * 0.9f}, {x + h * 0.22f, kShore}};
        mirrored.Polygon(tree, 3.0f);
    }
    mirrored.Blur(3);
    pic.Fill(mirrored, Hex(0x1a2420, 0.7f));
    Coverage& ripples = pic.Shape();
    for (float y = kFarWater; y < 1920.0f; y += 26.0f + (y - kShore) * 0.04f) {
        ripples.Line({0.0f, y}, {1080.0f, y}, 1.5f + (y - kShore) * 0.002f, 2.0f);
    }
    pic.Fill(ripples, Hex(0xffffff, 0.05f));
}

// Short bright ripple marks scattered over the water, which break up the reflections so that a
// missing one is not seen at a glance.
void DrawGlints(StageArt& art) {
    Canvas& pic = art.Picture();
    Random& random = art.Rng();
    Coverage& glints = pic.Shape();
    for (int i = 0; i < 420; ++i) {
        const float y = random.Range(kFarWater, 1400.0f);
        const float x = random.Range(0.0f, 1080.0f);
        const float len = 10.0f + (y - kShore) * 0.08f;
        glints.Line({x, y}, {x + len, y}, 1.2f + (y - kShore) * 0.004f, 1.5f);
    }
    pic.Fill(glints, Hex(0xffe8d0, 0.16f));
}

void DrawJetty(StageArt& art) {
    Canvas& pic = art.Picture();
    // The deck stands on posts a little above the water; below the waterline, its reflection.
    const float deck = 930.0f;
    const float water = 1000.0f;
    for (const bool mirror : {true, false}) {
        const auto y = [&](float v) { return mirror ? 2.0f * water - v : v; };
        Coverage& wood = pic.Shape();
        wood.Rect(-20.0f, std::min(y(deck), y(deck + 30.0f)), 200.0f,
                  std::max(y(deck), y(deck + 30.0f)), 1.5f);
        for (const float x : {30.0f, 110.0f, 190.0f}) {
            wood.Rect(x - 9.0f, std::min(y(deck + 30.0f), y(water)), x + 9.0f,
                      std::max(y(deck + 30.0f), y(water)), 1.5f);
        }
        pic.Fill(wood, mirror ? Hex(0x3a2c22, 0.55f) : Hex(0x4a3624));
    }
    Coverage& region = art.Mask().Shape();
    region.Rect(0.0f, deck - 20.0f, 220.0f, water + 10.0f);
    art.PaintRegion("jetty", region);
}

void DrawBoathouse(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x0 = 840.0f;
    const float x1 = 1080.0f;
    const float base = 900.0f;
    for (const float flip : {1.0f, -1.0f}) {
        const auto y = [&](float up) { return base - flip * up; };
        Coverage& house = pic.Shape();
        const std::array<Vec2, 5> outline{Vec2{x0, y(0.0f)},
                                          {x0, y(170.0f)},
                                          {960.0f, y(260.0f)},
                                          {x1 + 40.0f, y(170.0f)},
                                          {x1 + 40.0f, y(0.0f)}};
        house.Polygon(outline, 2.0f);
        // The reflection keeps the planks, so that it reads as the same wall mirrored straight
        // down.
        pic.Fill(house, flip > 0
                            ? Paint(Hex(0x6a3a2a)).Textured(0.15f, {6.0f, 80.0f}, 2201u)
                            : Paint(Hex(0x4a3028, 0.7f)).Textured(0.15f, {6.0f, 80.0f}, 2201u));
        Coverage& door = pic.Shape();
        door.Rect(890.0f, std::min(y(0.0f), y(120.0f)), 1020.0f, std::max(y(0.0f), y(120.0f)),
                  2.0f);
        pic.Fill(door, Hex(0x0e0a0a, flip > 0 ? 1.0f : 0.5f));
    }
    Coverage& region = art.Mask().Shape();
    region.Rect(x0, base - 270.0f, x1, base + 10.0f);
    art.PaintRegion("boathouse", region);
}

// A boat floating keel up below the boathouse, its upturned bottom painted a solid ochre and
// its reflection straight under it: a sight of any lake after a storm.
constexpr Vec2 kCapsized{770.0f, 1215.0f};

void DrawCapsized(StageArt& art) {
    Canvas& pic = art.Picture();
    const Vec2 w = kCapsized;
    const float l = 250.0f;
    for (const float flip : {-1.0f, 1.0f}) {
        auto at = [&](float x, float up) { return Vec2{w.x + x * l, w.y - flip * up * l}; };
        Coverage& hull = pic.Shape();
        const std::array<Vec2, 7> bottom{at(-0.5f, 0.0f), at(-0.42f, 0.1f), at(-0.2f, 0.16f),
                                         at(0.1f, 0.17f), at(0.36f, 0.13f), at(0.5f, 0.04f),
                                         at(0.48f, 0.0f)};
        hull.Polygon(bottom, 1.5f);
        pic.Fill(hull, flip > 0.0f
                           ? Paint::Vertical(w.y - 0.17f * l, Hex(0xe0a838), w.y, Hex(0x8a5a18))
                           : Paint::Vertical(w.y, Hex(0x5a3c14, 0.85f), w.y + 0.17f * l,
                                             Hex(0x6a4a1e, 0.6f)));
        Coverage& keel = pic.Shape();
        keel.Line(at(-0.44f, 0.1f), at(0.44f, 0.14f), 5.0f, 1.2f);
        pic.Fill(keel, Hex(0x2a1a0e, flip > 0.0f ? 0.9f : 0.5f));
    }
    Coverage& region = art.Mask().Shape();
    region.Rect(w.x - 0.56f * l, w.y - 0.22f * l, w.x + 0.56f * l, w.y + 0.22f * l);
    art.PaintRegion("boats", region);
}

// A grey heron standing on the end of the jetty, a tall still shape against the water; with
// `mirrored`, its reflection below the waterline, as faint as the jetty's.
constexpr Vec2 kHeronFeet{64.0f, 930.0f};
constexpr float kJettyWater = 1000.0f;

void DrawHeron(StageArt& art, bool mirrored) {
    Canvas& pic = art.Picture();
    const auto at = [&](float dx, float up) {
        const float y = kHeronFeet.y - up;
        return Vec2{kHeronFeet.x + dx, mirrored ? 2.0f * kJettyWater - y : y};
    };
    const float tilt = mirrored ? 0.35f : -0.35f;
    Coverage& legs = pic.Shape();
    legs.Line(at(-6.0f, 0.0f), at(-4.0f, 72.0f), 4.0f, 1.2f);
    legs.Line(at(6.0f, 0.0f), at(2.0f, 72.0f), 4.0f, 1.2f);
    pic.Fill(legs, Hex(0x3a3a3e, mirrored ? 0.4f : 1.0f));
    Coverage& bird = pic.Shape();
    bird.Ellipse(at(-6.0f, 92.0f), 38.0f, 20.0f, 1.5f, tilt);
    bird.Curve(at(14.0f, 100.0f), at(34.0f, 130.0f), at(18.0f, 160.0f), 12.0f, 8.0f, 1.5f);
    bird.Circle(at(20.0f, 164.0f), 10.0f, 1.5f);
    bird.Taper(at(26.0f, 164.0f), at(60.0f, 158.0f), 6.0f, 1.0f, 1.2f);
    pic.Fill(bird, mirrored ? Paint(Hex(0x4a4c52, 0.4f))
                            : Paint::Vertical(at(0.0f, 175.0f).y, Hex(0x8a8e96), at(0.0f, 75.0f).y,
                                              Hex(0x4a4e56)));
    if (mirrored) {
        return;
    }
    Coverage& cap = pic.Shape();
    cap.Line(at(14.0f, 168.0f), at(-8.0f, 174.0f), 3.0f, 1.0f);
    pic.Fill(cap, Hex(0x1a1a1e));
    Coverage& region = art.Mask().Shape();
    region.Rect(kHeronFeet.x - 56.0f, kHeronFeet.y - 190.0f, kHeronFeet.x + 72.0f,
                kHeronFeet.y + 6.0f);
    art.PaintRegion("heron", region);
}

}  // namespace

void LakeAtDawn(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawSkyAndShore(art);
    DrawWater(pic);
    DrawJetty(art);
    DrawHeron(art, true);
    DrawBoathouse(art);
    for (const Boat& b : kBoats) {
        if (b.reflected) {
            DrawBoat(pic, b, -1.0f, 0.5f);
        }
    }
    // The reflections lie under a film of ripples and sky.
    Coverage& film = pic.Shape();
    film.Rect(0.0f, kShore + 4.0f, 1080.0f, 1920.0f, 1.0f);
    pic.Fill(film, Paint::Vertical(kShore, Hex(0xd8a888, 0.22f), 1920.0f, Hex(0x2a3a50, 0.22f)));
    DrawGlints(art);
    Coverage& boats = art.Mask().Shape();
    for (std::size_t i = 0; i < kBoats.size(); ++i) {
        DrawBoat(pic, kBoats[i], 1.0f, 1.0f);
        if (kBoats[i].reflected) {
            const Boat& b = kBoats[i];
            boats.Rect(b.waterline.x - b.length * 0.55f, b.waterline.y - b.length * 0.22f,
                       b.waterline.x + b.length * 0.55f, b.waterline.y + b.length * 0.2f);
        }
    }
    art.PaintRegion("boats", boats);
    DrawCapsized(art);
    DrawHeron(art, false);
    kit::Finish(pic, art.Seed(), Hex(0xd8c0b0), 0.1f, 0.05f, 0.6f);

    // The boat without a reflection, and the water under it where the reflection should be.
    // The boat is small, so the region keeps a fingertip's height around it.
    const Boat& odd = kBoats[kOdd];
    Coverage& answer = art.Mask().Shape();
    answer.Rect(odd.waterline.x - odd.length * 0.58f, odd.waterline.y - odd.length * 0.28f - 12.0f,
                odd.waterline.x + odd.length * 0.58f, odd.waterline.y + odd.length * 0.4f + 12.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
