// A side chapel at night: an iron stand of votive candles against the stone, an offering box,
// the chapel door ajar on the left. The draught from the door bends every flame to the right;
// one flame leans the other way, into the draught, as if something breathed on it.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr std::array<float, 3> kTiers{640.0f, 850.0f, 1060.0f};  // where the candles stand
constexpr int kPerTier = 8;
constexpr float kCandleX0 = 290.0f;
constexpr float kCandleStep = 84.0f;
constexpr int kAgainst = 12;   // second tier, fifth candle
constexpr int kBurntOut = 18;  // third tier, third candle
constexpr float kCandleHeight = 70.0f;

Vec2 CandleBase(int i) {
    const int tier = i / kPerTier;
    const int slot = i % kPerTier;
    // Each tier is a little narrower than the one below it.
    const float inset = static_cast<float>(2 - tier) * 26.0f;
    const float step = kCandleStep - static_cast<float>(2 - tier) * 8.0f;
    return {kCandleX0 + inset + static_cast<float>(slot) * step + (tier == 1 ? 10.0f : 0.0f),
            kTiers[static_cast<std::size_t>(tier)]};
}

void DrawChapel(Canvas& pic) {
    // Rough stone blocks, warmer where the candles light them.
    pic.FillAll(Paint::Vertical(0.0f, Hex(0x121010), 1920.0f, Hex(0x2a2420))
                    .Textured(0.25f, {30.0f, 30.0f}, 2801u));
    Coverage& joints = pic.Shape();
    for (int row = 0; row < 24; ++row) {
        const float y = 60.0f + static_cast<float>(row) * 72.0f;
        joints.Rect(0.0f, y, 1080.0f, y + 4.0f, 1.5f);
        for (float x = (row % 2 == 0 ? 0.0f : 80.0f); x < 1080.0f; x += 160.0f) {
            joints.Rect(x, y, x + 4.0f, y + 72.0f, 1.5f);
        }
    }
    pic.Fill(joints, Hex(0x000000, 0.4f));
    pic.FillRect(0.0f, 1500.0f, 1080.0f, 1920.0f,
                 Paint::Vertical(1500.0f, Hex(0x141210), 1920.0f, Hex(0x262220))
                     .Textured(0.2f, {160.0f, 10.0f}, 2803u));
}

void DrawDoor(StageArt& art) {
    Canvas& pic = art.Picture();
    // The door stands ajar: a slit of blue night between it and its frame.
    Coverage& frame = pic.Shape();
    frame.Rect(0.0f, 360.0f, 170.0f, 1500.0f);
    pic.Fill(frame, Hex(0x0a0808));
    Coverage& night = pic.Shape();
    night.Rect(118.0f, 400.0f, 150.0f, 1500.0f, 2.0f);
    pic.Fill(night, Paint::Vertical(400.0f, Hex(0x1a2438), 1500.0f, Hex(0x2a3448)));
    pic.Glow({134.0f, 1000.0f}, 260.0f, Hex(0x1a2a44), 0.35f);
    Coverage& leaf = pic.Shape();
    leaf.Rect(0.0f, 400.0f, 118.0f, 1500.0f, 1.5f);
    pic.Fill(leaf, Paint::Linear({0.0f, 0.0f}, Hex(0x1a0e08), {118.0f, 0.0f}, Hex(0x3a2414))
                       .Textured(0.25f, {6.0f, 120.0f}, 2805u));
    Coverage& studs = pic.Shape();
    for (float y = 480.0f; y < 1480.0f; y += 160.0f) {
        studs.Circle({40.0f, y}, 6.0f);
        studs.Circle({90.0f, y}, 6.0f);
    }
    pic.Fill(studs, Hex(0x6a5a3a, 0.7f));
    Coverage& region = art.Mask().Shape();
    region.Rect(0.0f, 360.0f, 170.0f, 1500.0f);
    art.PaintRegion("door", region);
}

void DrawStand(Canvas& pic) {
    Coverage& iron = pic.Shape();
    for (std::size_t t = 0; t < kTiers.size(); ++t) {
        const float y = kTiers[t];
        const float half = 300.0f + static_cast<float>(t) * 40.0f;
        iron.Rect(580.0f - half, y, 580.0f + half, y + 12.0f, 1.5f);
        iron.Rect(580.0f - half + 10.0f, y + 12.0f, 580.0f + half - 10.0f, y + 40.0f, 1.5f);
    }
    iron.Rect(572.0f, kTiers[0], 588.0f, 1500.0f);
    iron.Line({580.0f, 1480.0f}, {420.0f, 1520.0f}, 12.0f);
    iron.Line({580.0f, 1480.0f}, {740.0f, 1520.0f}, 12.0f);
    pic.Fill(iron, Paint::Vertical(kTiers[0], Hex(0x2a2620), 1520.0f, Hex(0x0a0908)));
    // Wax spilled down the front of each tray.
    Coverage& wax = pic.Shape();
    for (std::size_t t = 0; t < kTiers.size(); ++t) {
        for (int k = 0; k < 9; ++k) {
            const float x = 320.0f + static_cast<float>(k) * 62.0f + static_cast<float>(t) * 9.0f;
            const auto drip = static_cast<float>((static_cast<std::size_t>(k) * 7u + t * 5u) % 20u);
            wax.Taper({x, kTiers[t] + 12.0f}, {x + 2.0f, kTiers[t] + 30.0f + drip}, 8.0f, 4.0f);
        }
    }
    pic.Fill(wax, Hex(0xcfc4a4, 0.7f));
}

// One flame on its wick; `lean` is the tilt from upright in radians, positive to the right.
void Flame(Canvas& pic, Vec2 wick, float lean) {
    const float len = 22.0f;
    const Vec2 dir{std::sin(lean), -std::cos(lean)};
    const Vec2 mid = wick + dir * (len * 0.45f);
    pic.Glow(mid, 70.0f, Hex(0xff9a40), 0.3f);
    Coverage& tongue = pic.Shape();
    tongue.Ellipse(wick + dir * 5.0f, 5.0f, 7.0f, 1.2f, lean);
    tongue.Taper(wick + dir * 5.0f, wick + dir * len, 10.0f, 1.0f, 1.2f);
    pic.Fill(tongue, Paint::Radial(wick + dir * 4.0f, len, Hex(0xfff4c8), Hex(0xff8a20)));
    Coverage& core = pic.Shape();
    core.Ellipse(wick + dir * 3.0f, 2.2f, 3.0f, 1.0f, lean);
    pic.Fill(core, Hex(0x4a6aff, 0.6f));
}

void DrawCandles(StageArt& art) {
    Canvas& pic = art.Picture();
    Random random = art.Rng().Fork(31u);
    Coverage burnt(pic.Width(), pic.Height());
    for (int i = 0; i < kPerTier * static_cast<int>(kTiers.size()); ++i) {
        const Vec2 base = CandleBase(i);
        const float height = kCandleHeight * random.Range(0.55f, 1.0f);
        Coverage& cup = pic.Shape();
        cup.RoundRect(base.x - 18.0f, base.y - 26.0f, base.x + 18.0f, base.y, 6.0f);
        pic.Fill(cup, Paint::Linear(base - Vec2{18.0f, 0.0f}, Hex(0x8a2a20, 0.9f),
                                    base + Vec2{18.0f, 0.0f}, Hex(0x2a0806, 0.9f)));
        Coverage& wax = pic.Shape();
        wax.RoundRect(base.x - 12.0f, base.y - height, base.x + 12.0f, base.y - 20.0f, 4.0f);
        pic.Fill(wax, Paint::Linear(base - Vec2{12.0f, 0.0f}, Hex(0xf0e6cc),
                                    base + Vec2{12.0f, 0.0f}, Hex(0x8a8068)));
        const Vec2 wick = base + Vec2{0.0f, -height - 2.0f};
        pic.DrawLine(wick, wick + Vec2{0.0f, 6.0f}, 2.0f, Hex(0x1a1008));
        if (i == kBurntOut) {
            // A wisp of smoke from the one that has gone out.
            Coverage& smoke = pic.Shape();
            smoke.Curve(wick, wick + Vec2{30.0f, -60.0f}, wick + Vec2{10.0f, -130.0f}, 3.0f, 8.0f,
                        6.0f);
            pic.Fill(smoke, Hex(0x9a9a9a, 0.25f));
            burnt.Rect(base.x - 45.0f, base.y - 170.0f, base.x + 45.0f, base.y + 10.0f);
            continue;
        }
        // The draught bends every flame to the right, some hardly and some far, as the air
        // reaches them; only one leans left.
        const float lean = i == kAgainst ? -0.4f : random.Range(0.15f, 0.65f);
        Flame(pic, wick, lean);
    }
    art.PaintRegion("burnt-out candle", burnt);
}

void DrawOfferingBox(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x0 = 800.0f;
    const float y0 = 1260.0f;
    Coverage& box = pic.Shape();
    box.RoundRect(x0, y0, x0 + 180.0f, y0 + 240.0f, 8.0f);
    pic.Fill(box, Paint::Linear({x0, 0.0f}, Hex(0x4a3420), {x0 + 180.0f, 0.0f}, Hex(0x140a04))
                      .Textured(0.2f, {6.0f, 80.0f}, 2807u));
    pic.FillRect(x0 + 50.0f, y0 + 30.0f, x0 + 130.0f, y0 + 40.0f, Hex(0x050302));
    Coverage& bands = pic.Shape();
    bands.Rect(x0, y0 + 90.0f, x0 + 180.0f, y0 + 102.0f);
    bands.Rect(x0, y0 + 190.0f, x0 + 180.0f, y0 + 202.0f);
    bands.RoundRect(x0 + 76.0f, y0 + 120.0f, x0 + 104.0f, y0 + 160.0f, 4.0f);
    pic.Fill(bands, Hex(0x5a4a2a));
    Coverage& region = art.Mask().Shape();
    region.Rect(x0 - 10.0f, y0 - 10.0f, x0 + 190.0f, y0 + 250.0f);
    art.PaintRegion("offering box", region);
}

}  // namespace

void VotiveCandles(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawChapel(pic);
    pic.Glow({580.0f, 850.0f}, 1100.0f, Hex(0x5a3a18), 0.5f);
    DrawDoor(art);
    DrawStand(pic);
    DrawCandles(art);
    DrawOfferingBox(art);
    kit::Finish(pic, art.Seed(), Hex(0x2a2a34), 0.02f, 0.06f, 0.9f);

    // The candle whose flame leans toward the door, wax, cup and flame.
    const Vec2 base = CandleBase(kAgainst);
    Coverage& answer = art.Mask().Shape();
    answer.Rect(base.x - 60.0f, base.y - 150.0f, base.x + 60.0f, base.y + 12.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
