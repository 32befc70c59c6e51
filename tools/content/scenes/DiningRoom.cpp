// A dining room laid for supper: a silver candelabrum with five candles, two more candles on the
// cloth and two in wall sconces, the right-hand one just blown out and smoking, a fruit bowl, a
// bottle of wine and a painting. Every flame stands up from its wick but one on the candelabrum,
// second from the right, which hangs down from it, a little smaller than the rest.
#include <array>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kTableTop = 1000.0f;
constexpr float kCandleTop = 640.0f;
constexpr std::array<float, 5> kCandleX{340.0f, 440.0f, 540.0f, 640.0f, 740.0f};
constexpr std::array<float, 5> kCandleRise{40.0f, 10.0f, 0.0f, 10.0f, 40.0f};
constexpr std::size_t kDownward = 3;

// Flames are small against the room: a thumbnail's width on a phone.
constexpr float kFlameScale = 0.6f;

// A flame from its wick, pointing up (dir -1) or hanging down (dir 1), `size` times the usual.
void Flame(Canvas& pic, Vec2 wick, float dir, float size = 1.0f) {
    const float s = kFlameScale * size;
    const Vec2 centre = wick + Vec2{0.0f, dir * 26.0f * s};
    Coverage& outer = pic.Shape();
    outer.Ellipse(centre, 13.0f * s, 28.0f * s, 1.5f);
    outer.Circle(wick + Vec2{0.0f, dir * 12.0f * s}, 12.0f * s, 1.5f);
    outer.Blur(1);
    pic.Fill(outer, Paint::Vertical(centre.y - dir * 30.0f * s, Hex(0xffd070),
                                    centre.y + dir * 30.0f * s, Hex(0xff7a20)));
    Coverage& core = pic.Shape();
    core.Ellipse(wick + Vec2{0.0f, dir * 16.0f * s}, 5.0f * s, 12.0f * s, 1.5f);
    pic.Fill(core, Hex(0xfff8e0));
    pic.Glow(centre, 90.0f, Hex(0xffb050), 0.3f);
}

// A plain candle standing from `bottom` to `top`, lit with its flame upright, or just blown out
// with a thread of smoke rising from the wick.
void Candle(Canvas& pic, float x, float top, float bottom, float half, bool lit = true) {
    Coverage& wax = pic.Shape();
    wax.RoundRect(x - half, top, x + half, bottom, 3.0f, 1.5f);
    pic.Fill(wax, Paint::Linear({x - half, 0.0f}, Hex(0xf8f0e0), {x + half, 0.0f}, Hex(0xb8a890)));
    Coverage& wick = pic.Shape();
    wick.Line({x, top}, {x, top - 8.0f}, 2.5f, 1.0f);
    pic.Fill(wick, Hex(0x1a1208));
    if (lit) {
        Flame(pic, {x, top - 8.0f}, -1.0f);
        return;
    }
    Coverage& ember = pic.Shape();
    ember.Circle({x, top - 8.0f}, 2.5f, 1.0f);
    pic.Fill(ember, Hex(0xff6a20));
    Coverage& smoke = pic.Shape();
    smoke.Curve({x, top - 10.0f}, {x - 30.0f, top - 70.0f}, {x + 10.0f, top - 130.0f}, 4.0f, 9.0f,
                3.0f);
    smoke.Curve({x + 10.0f, top - 130.0f}, {x + 40.0f, top - 170.0f}, {x + 6.0f, top - 220.0f},
                9.0f, 16.0f, 6.0f);
    smoke.Blur(3);
    pic.Fill(smoke, Hex(0xd8d0c8, 0.4f));
}

// Two brass wall sconces either side of the painting, each with a candle; the right one has just
// been blown out. The lit one and the two on the cloth take no event of their own: a tap there
// is simply wrong.
void DrawSconces(StageArt& art) {
    Canvas& pic = art.Picture();
    for (const float x : {170.0f, 910.0f}) {
        Coverage& brass = pic.Shape();
        brass.RoundRect(x - 12.0f, 330.0f, x + 12.0f, 420.0f, 6.0f, 1.5f);
        brass.Curve({x, 410.0f}, {x, 470.0f}, {x, 470.0f}, 8.0f, 8.0f, 1.5f);
        brass.Ellipse({x, 470.0f}, 34.0f, 9.0f, 1.5f);
        pic.Fill(brass,
                 Paint::Linear({x - 34.0f, 0.0f}, Hex(0xd0a860), {x + 34.0f, 0.0f}, Hex(0x5a4018)));
        Candle(pic, x, 380.0f, 466.0f, 11.0f, x < 540.0f);
    }
    Coverage& region = art.Mask().Shape();
    region.Rect(850.0f, 150.0f, 970.0f, 480.0f);
    art.PaintRegion("smoking candle", region);
}

// Two short candles in holders on the cloth, in front of the candelabrum.
void DrawTableCandles(StageArt& art) {
    Canvas& pic = art.Picture();
    for (const float x : {410.0f, 670.0f}) {
        const float foot = kTableTop + 200.0f;
        Coverage& holder = pic.Shape();
        holder.Ellipse({x, foot}, 40.0f, 11.0f, 1.5f);
        holder.Rect(x - 16.0f, foot - 24.0f, x + 16.0f, foot, 1.5f);
        pic.Fill(holder,
                 Paint::Linear({x - 40.0f, 0.0f}, Hex(0xd8d8d8), {x + 40.0f, 0.0f}, Hex(0x6a6a70)));
        Candle(pic, x, foot - 110.0f, foot - 22.0f, 12.0f);
    }
}

void DrawWall(StageArt& art) {
    Canvas& pic = art.Picture();
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, kTableTop, Hex(0x3a2a24), 2001u);
    for (float x = 0.0f; x < 1080.0f; x += 120.0f) {
        pic.FillRect(x, 0.0f, x + 4.0f, kTableTop, Hex(0x000000, 0.12f));
    }
    // A still life in a gilt frame.
    const float x0 = 300.0f;
    const float x1 = 780.0f;
    const float y0 = 180.0f;
    const float y1 = 470.0f;
    Coverage& shadow = pic.Shape();
    shadow.Rect(x0 + 6.0f, y0 + 20.0f, x1 + 6.0f, y1 + 24.0f, 14.0f);
    pic.Fill(shadow, Hex(0x000000, 0.4f));
    pic.FillRect(x0, y0, x1, y1,
                 Paint::Linear({x0, y0}, Hex(0xb08a40), {x1, y1}, Hex(0x5a4018))
                     .Textured(0.2f, {8.0f, 8.0f}, 2003u));
    pic.FillRect(x0 + 26.0f, y0 + 26.0f, x1 - 26.0f, y1 - 26.0f,
                 Paint::Radial({540.0f, 320.0f}, 260.0f, Hex(0x3a3a2a), Hex(0x141410)));
    Coverage& pears = pic.Shape();
    pears.Ellipse({480.0f, 360.0f}, 40.0f, 54.0f, 3.0f);
    pears.Ellipse({580.0f, 370.0f}, 46.0f, 44.0f, 3.0f);
    pic.Fill(pears, Paint::Radial({470.0f, 340.0f}, 80.0f, Hex(0xa8a040), Hex(0x3a3a10)));
    Coverage& region = art.Mask().Shape();
    region.Rect(x0, y0, x1, y1);
    art.PaintRegion("painting", region);
}

void DrawTable(Canvas& pic) {
    Coverage& cloth = pic.Shape();
    const std::array<Vec2, 4> top{
        Vec2{60.0f, kTableTop}, {1020.0f, kTableTop}, {1080.0f, 1300.0f}, {0.0f, 1300.0f}};
    cloth.Polygon(top, 2.0f);
    pic.Fill(cloth, Paint::Vertical(kTableTop, Hex(0xd8d0c0), 1300.0f, Hex(0xa8a090))
                        .Textured(0.05f, {60.0f, 10.0f}, 2011u));
    pic.FillRect(0.0f, 1300.0f, 1080.0f, 1560.0f,
                 Paint::Vertical(1300.0f, Hex(0xb8b0a0), 1560.0f, Hex(0x6a6458))
                     .Textured(0.25f, {24.0f, 400.0f}, 2013u));
    pic.FillRect(0.0f, 1560.0f, 1080.0f, 1920.0f,
                 Paint::Vertical(1560.0f, Hex(0x1a120c), 1920.0f, Hex(0x0a0604)));
    // Plates at the near places.
    for (const float x : {230.0f, 850.0f}) {
        Coverage& plate = pic.Shape();
        plate.Ellipse({x, 1180.0f}, 120.0f, 36.0f, 2.0f);
        pic.Fill(plate, Paint::Vertical(1144.0f, Hex(0xf4f0e8), 1216.0f, Hex(0xb8b4ac)));
        Coverage& rim = pic.Shape();
        rim.Ellipse({x, 1180.0f}, 80.0f, 22.0f, 2.0f);
        pic.Fill(rim, Hex(0x000000, 0.06f));
    }
}

void DrawCandelabrum(StageArt& art) {
    Canvas& pic = art.Picture();
    const Paint silver =
        Paint::Linear({300.0f, 0.0f}, Hex(0xd8d8d8), {780.0f, 0.0f}, Hex(0x6a6a70));
    Coverage& metal = pic.Shape();
    metal.Ellipse({540.0f, kTableTop + 20.0f}, 110.0f, 24.0f, 1.5f);
    metal.Taper({540.0f, kTableTop + 14.0f}, {540.0f, 800.0f}, 34.0f, 16.0f, 1.5f);
    metal.Curve({540.0f, 840.0f}, {440.0f, 900.0f}, {kCandleX[0], 800.0f}, 12.0f, 10.0f, 1.5f);
    metal.Curve({540.0f, 840.0f}, {640.0f, 900.0f}, {kCandleX[4], 800.0f}, 12.0f, 10.0f, 1.5f);
    metal.Curve({540.0f, 820.0f}, {490.0f, 850.0f}, {kCandleX[1], 780.0f}, 10.0f, 8.0f, 1.5f);
    metal.Curve({540.0f, 820.0f}, {590.0f, 850.0f}, {kCandleX[3], 780.0f}, 10.0f, 8.0f, 1.5f);
    for (std::size_t i = 0; i < kCandleX.size(); ++i) {
        const float cupY = kCandleTop + 140.0f + kCandleRise[i] - (i == 2 ? 30.0f : 0.0f);
        metal.Ellipse({kCandleX[i], cupY}, 30.0f, 10.0f, 1.5f);
        metal.Rect(kCandleX[i] - 6.0f, cupY, kCandleX[i] + 6.0f, cupY + 30.0f, 1.5f);
    }
    pic.Fill(metal, silver);
    for (std::size_t i = 0; i < kCandleX.size(); ++i) {
        const float cupY = kCandleTop + 140.0f + kCandleRise[i] - (i == 2 ? 30.0f : 0.0f);
        const float top = kCandleTop + kCandleRise[i] - (i == 2 ? 30.0f : 0.0f);
        Coverage& wax = pic.Shape();
        wax.RoundRect(kCandleX[i] - 14.0f, top, kCandleX[i] + 14.0f, cupY, 4.0f, 1.5f);
        pic.Fill(wax, Paint::Linear({kCandleX[i] - 14.0f, 0.0f}, Hex(0xf8f0e0),
                                    {kCandleX[i] + 14.0f, 0.0f}, Hex(0xb8a890)));
        Coverage& wick = pic.Shape();
        wick.Line({kCandleX[i], top}, {kCandleX[i], top - 10.0f}, 3.0f, 1.0f);
        pic.Fill(wick, Hex(0x1a1208));
        if (i == kDownward) {
            // Hanging down over the side of the candle, in front of the wax.
            Flame(pic, {kCandleX[i] + 2.0f, top - 8.0f}, 1.0f, 0.8f);
        } else {
            Flame(pic, {kCandleX[i], top - 10.0f}, -1.0f);
        }
    }
    Coverage& region = art.Mask().Shape();
    region.Rect(290.0f, kCandleTop - 110.0f, 790.0f, kTableTop + 44.0f);
    art.PaintRegion("candelabrum", region);
}

void DrawFruitAndWine(StageArt& art) {
    Canvas& pic = art.Picture();
    // A bowl of oranges on the left; it takes no event of its own.
    const Vec2 bowl{200.0f, kTableTop + 30.0f};
    Coverage& shadow = pic.Shape();
    shadow.Ellipse(bowl + Vec2{20.0f, 14.0f}, 150.0f, 24.0f, 16.0f);
    pic.Fill(shadow, Hex(0x000000, 0.3f));
    for (const Vec2 o :
         {Vec2{-60.0f, -70.0f}, Vec2{10.0f, -90.0f}, Vec2{70.0f, -60.0f}, Vec2{-20.0f, -130.0f}}) {
        Coverage& orange = pic.Shape();
        orange.Circle(bowl + o, 44.0f, 1.5f);
        pic.Fill(orange,
                 Paint::Radial(bowl + o - Vec2{14.0f, 14.0f}, 60.0f, Hex(0xffa040), Hex(0x9a4a10)));
    }
    Coverage& dish = pic.Shape();
    dish.Ellipse(bowl - Vec2{0.0f, 30.0f}, 140.0f, 40.0f, 1.5f);
    dish.SetMode(Coverage::Mode::Cut);
    dish.Rect(0.0f, 0.0f, 1080.0f, bowl.y - 34.0f, 1.0f);
    pic.Fill(dish, Paint::Linear(bowl - Vec2{140.0f, 0.0f}, Hex(0xc8c8cc),
                                 bowl + Vec2{140.0f, 0.0f}, Hex(0x5a5a60)));
    // The wine on the right.
    const Vec2 bottle{900.0f, kTableTop + 30.0f};
    Coverage& glass = pic.Shape();
    glass.RoundRect(bottle.x - 40.0f, bottle.y - 240.0f, bottle.x + 40.0f, bottle.y, 14.0f, 1.5f);
    glass.Taper({bottle.x, bottle.y - 230.0f}, {bottle.x, bottle.y - 330.0f}, 34.0f, 20.0f, 1.5f);
    pic.Fill(glass, Paint::Linear(bottle - Vec2{40.0f, 0.0f}, Hex(0x3a1a20),
                                  bottle + Vec2{40.0f, 0.0f}, Hex(0x0a0406)));
    Coverage& label = pic.Shape();
    label.Rect(bottle.x - 38.0f, bottle.y - 150.0f, bottle.x + 38.0f, bottle.y - 80.0f, 1.5f);
    pic.Fill(label, Hex(0xe0d0a8));
    Coverage& shine = pic.Shape();
    shine.Rect(bottle.x - 28.0f, bottle.y - 230.0f, bottle.x - 20.0f, bottle.y - 20.0f, 4.0f);
    pic.Fill(shine, Hex(0xffc080, 0.4f));
    Coverage& bottleRegion = art.Mask().Shape();
    bottleRegion.Rect(bottle.x - 60.0f, bottle.y - 340.0f, bottle.x + 60.0f, bottle.y + 10.0f);
    art.PaintRegion("wine", bottleRegion);
}

}  // namespace

void DiningRoom(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawWall(art);
    DrawTable(pic);
    pic.Glow({540.0f, 620.0f}, 900.0f, Hex(0x9a6a3a), 0.35f);
    DrawFruitAndWine(art);
    DrawCandelabrum(art);
    DrawSconces(art);
    DrawTableCandles(art);
    kit::Finish(pic, art.Seed(), Hex(0x2a2020), 0.0f, 0.08f, 0.9f);

    // The hanging flame and the top of its candle, with room for a finger.
    const float x = kCandleX[kDownward];
    const float top = kCandleTop + kCandleRise[kDownward];
    Coverage& answer = art.Mask().Shape();
    answer.Rect(x - 64.0f, top - 40.0f, x + 64.0f, top + 90.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
