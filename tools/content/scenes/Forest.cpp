// A forest at night under a full moon, fog on the ground and a path into the trees. Between
// the middle trees two eyes catch the moonlight.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr Vec2 kMoon{770.0f, 360.0f};
constexpr float kMoonRadius = 105.0f;
constexpr Vec2 kEyes{318.0f, 1040.0f};

void DrawGround(StageArt& art) {
    Canvas& pic = art.Picture();
    Coverage& ground = pic.Shape();
    std::array<Vec2, 8> hill{Vec2{0.0f, 1180.0f}, {220.0f, 1150.0f}, {480.0f, 1190.0f},
                             {700.0f, 1160.0f},   {900.0f, 1195.0f}, {1080.0f, 1170.0f},
                             {1080.0f, 1920.0f},  {0.0f, 1920.0f}};
    ground.Polygon(hill, 3.0f);
    pic.Fill(ground, Paint::Vertical(1150.0f, Hex(0x0d1216), 1920.0f, Hex(0x05070a))
                         .Textured(0.3f, {30.0f, -138.0f}, 201u));
    std::array<Vec2, 10> path{Vec2{528.0f, 1185.0f}, {552.0f, 1185.0f}, {600.0f, 1290.0f},
                              {585.0f, 1410.0f},     {640.0f, 1570.0f}, {700.0f, 1920.0f},
                              {430.0f, 1920.0f},     {500.0f, 1570.0f}, {480.0f, 1410.0f},
                              {510.0f, 1290.0f}};
    Coverage& trail = pic.Shape();
    trail.Polygon(path, 8.0f);
    pic.Fill(trail, Paint::Vertical(1185.0f, Hex(0x161a1e), 1920.0f, Hex(0x2a2826))
                        .Textured(0.35f, {10.0f, -144.0f}, 203u));
    Coverage& region = art.Mask().Shape();
    region.Polygon(path);
    art.PaintRegion("path", region);
}

void DrawTreeRow(StageArt& art, std::span<const float> xs, float baseY, float height, float trunk,
                 Paint paint) {
    Canvas& pic = art.Picture();
    Coverage& trees = pic.Shape();
    for (const float x : xs) {
        const float jitter = art.Rng().Range(-30.0f, 30.0f);
        kit::Tree(trees, art.Rng(), {x + jitter, baseY + art.Rng().Range(-20.0f, 20.0f)},
                  height * art.Rng().Range(0.85f, 1.1f), trunk * art.Rng().Range(0.8f, 1.2f));
    }
    pic.Fill(trees, paint.Textured(0.2f, {6.0f, 40.0f}, 205u));
}

void DrawWatcher(Canvas& pic) {
    // A darker head-shaped mass around the eyes, barely lifted from the trees.
    Coverage& head = pic.Shape();
    head.Ellipse(kEyes + Vec2{0.0f, 14.0f}, 48.0f, 58.0f, 24.0f);
    head.Ellipse(kEyes + Vec2{0.0f, 120.0f}, 84.0f, 80.0f, 40.0f);
    pic.Fill(head, Hex(0x030405, 0.5f));
    kit::Eyes(pic, kEyes, 34.0f, 8.5f, Hex(0xc8d040));
}

}  // namespace

void Forest(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillAll(Paint::Vertical(0.0f, Hex(0x04070e), 1100.0f, Hex(0x1c2c3a)));
    kit::Stars(pic, art.Rng(), 180, 0.0f, 0.0f, 1080.0f, 900.0f);
    kit::Moon(pic, kMoon, kMoonRadius, 207u);

    constexpr std::array<float, 13> kFar{30.0f,  110.0f, 190.0f, 260.0f, 350.0f, 430.0f, 520.0f,
                                         610.0f, 690.0f, 780.0f, 860.0f, 950.0f, 1040.0f};
    // The far trees fade into the sky with height, so their crowns do not stand out as one pale
    // mass against the dark sky above them.
    DrawTreeRow(art, kFar, 1120.0f, 760.0f, 16.0f,
                Paint::Vertical(150.0f, Hex(0x0a1220, 0.0f), 1120.0f, Hex(0x18242e, 0.95f)));
    FogLayer haze;
    haze.colour = Hex(0x40505e);
    haze.cell = {300.0f, 90.0f};
    haze.densityTop = 0.0f;
    haze.densityBottom = 0.7f;
    haze.seed = art.Seed() + 11u;
    pic.Fog(haze);
    DrawGround(art);

    constexpr std::array<float, 6> kMid{90.0f, 215.0f, 440.0f, 640.0f, 800.0f, 960.0f};
    DrawTreeRow(art, kMid, 1210.0f, 1150.0f, 34.0f, Paint(Hex(0x0a1016)));
    DrawWatcher(pic);
    haze.densityBottom = 0.45f;
    haze.seed = art.Seed() + 13u;
    pic.Fog(haze);

    // Two great trunks in front frame the view.
    Coverage& near = pic.Shape();
    near.Curve({20.0f, 1980.0f}, {170.0f, 900.0f}, {60.0f, -40.0f}, 150.0f, 84.0f);
    near.Curve({1070.0f, 1980.0f}, {990.0f, 1000.0f}, {1030.0f, -40.0f}, 130.0f, 76.0f);
    kit::Branch(near, art.Rng(), {100.0f, 320.0f}, -0.4f, 420.0f, 36.0f, 4);
    kit::Branch(near, art.Rng(), {1010.0f, 200.0f}, 3.5f, 380.0f, 34.0f, 4);
    pic.Fill(near, Paint(Hex(0x0a0c10)).Textured(0.7f, {9.0f, 90.0f}, 209u));
    // Moonlight catches the inner edges of the trunks.
    Coverage& rim = pic.Shape();
    rim.Curve({94.0f, 1900.0f}, {210.0f, 900.0f}, {100.0f, 0.0f}, 5.0f, 3.0f, 4.0f);
    rim.Curve({1006.0f, 1900.0f}, {955.0f, 1000.0f}, {993.0f, 0.0f}, 5.0f, 3.0f, 4.0f);
    pic.Fill(rim, Hex(0x3a4a60, 0.5f), Blend::Add);

    kit::Finish(pic, art.Seed(), Hex(0x7a8a9a), 0.0f, 0.32f, 0.85f);

    Coverage& moon = art.Mask().Shape();
    moon.Circle(kMoon, kMoonRadius + 25.0f);
    art.PaintRegion("moon", moon);
    Coverage& trunk = art.Mask().Shape();
    trunk.Curve({20.0f, 1980.0f}, {170.0f, 900.0f}, {60.0f, -40.0f}, 150.0f, 84.0f);
    art.PaintRegion("great tree", trunk);

    Coverage& answer = art.Mask().Shape();
    answer.Ellipse(kEyes + Vec2{0.0f, 6.0f}, 82.0f, 70.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
