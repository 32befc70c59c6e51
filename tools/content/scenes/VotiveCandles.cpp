// A side chapel at night: an iron stand of five trays of votive candles against the stone, an
// offering box, the chapel door ajar on the left. The draught from the door bends every flame
// to the right, some hardly and some far. What a stand of candles ordinarily shows is there
// too: one has gone out and smokes, one lies knocked over on its tray and burns on, one wick
// left too long flares tall. One flame leans the other way, into the draught, as if something
// breathed on it.
#include <array>
#include <cmath>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr std::array<float, 5> kTiers{560.0f, 720.0f, 880.0f, 1040.0f, 1200.0f};  // trays
constexpr int kPerTier = 11;
constexpr int kCandles = kPerTier * static_cast<int>(kTiers.size());
constexpr float kStandX = 600.0f;
constexpr int kAgainst = 28;   // middle tray, seventh candle
constexpr int kBurntOut = 14;  // second tray, fourth candle
constexpr int kFallen = 41;    // fourth tray, ninth candle
constexpr int kFlaring = 2;    // top tray, third candle
constexpr float kCandleHeight = 70.0f;

// Candles stand closer on the upper trays, which are a little narrower.
float Step(std::size_t tier) {
    return 50.0f + 2.0f * static_cast<float>(tier);
}

float TrayHalfWidth(std::size_t tier) {
    return Step(tier) * static_cast<float>(kPerTier - 1) * 0.5f + 34.0f;
}

Vec2 CandleBase(int i) {
    const auto tier = static_cast<std::size_t>(i / kPerTier);
    const int slot = i % kPerTier;
    const float stagger = tier % 2 == 1 ? 8.0f : 0.0f;
    return {kStandX - Step(tier) * static_cast<float>(kPerTier - 1) * 0.5f + stagger +
                static_cast<float>(slot) * Step(tier),
            kTiers[tier]};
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
        const float half = TrayHalfWidth(t);
        iron.Rect(kStandX - half, y, kStandX + half, y + 12.0f, 1.5f);
        iron.Rect(kStandX - half + 10.0f, y + 12.0f, kStandX + half - 10.0f, y + 36.0f, 1.5f);
    }
    iron.Rect(kStandX - 8.0f, kTiers[0], kStandX + 8.0f, 1500.0f);
    iron.Line({kStandX, 1480.0f}, {kStandX - 160.0f, 1520.0f}, 12.0f);
    iron.Line({kStandX, 1480.0f}, {kStandX + 160.0f, 1520.0f}, 12.0f);
    pic.Fill(iron, Paint::Vertical(kTiers[0], Hex(0x2a2620), 1520.0f, Hex(0x0a0908)));
    // Wax spilled down the front of each tray.
    Coverage& wax = pic.Shape();
    for (std::size_t t = 0; t < kTiers.size(); ++t) {
        for (int k = 0; k < 9; ++k) {
            const float x = kStandX - TrayHalfWidth(t) + 40.0f + static_cast<float>(k) * 62.0f +
                            static_cast<float>(t) * 9.0f;
            const auto drip = static_cast<float>((static_cast<std::size_t>(k) * 7u + t * 5u) % 20u);
            wax.Taper({x, kTiers[t] + 12.0f}, {x + 2.0f, kTiers[t] + 30.0f + drip}, 8.0f, 4.0f);
        }
    }
    pic.Fill(wax, Hex(0xcfc4a4, 0.7f));
}

// One flame on its wick; `lean` is the tilt from upright in radians, positive to the right,
// and `len` its length (a long wick burns a taller flame).
void Flame(Canvas& pic, Vec2 wick, float lean, float len = 22.0f) {
    const Vec2 dir{std::sin(lean), -std::cos(lean)};
    const Vec2 mid = wick + dir * (len * 0.45f);
    pic.Glow(mid, 70.0f, Hex(0xff9a40), 0.3f);
    Coverage& tongue = pic.Shape();
    const float wide = len / 22.0f;
    tongue.Ellipse(wick + dir * 5.0f, 5.0f * wide, 7.0f * wide, 1.2f, lean);
    tongue.Taper(wick + dir * 5.0f, wick + dir * len, 10.0f * wide, 1.0f, 1.2f);
    pic.Fill(tongue, Paint::Radial(wick + dir * 4.0f, len, Hex(0xfff4c8), Hex(0xff8a20)));
    Coverage& core = pic.Shape();
    core.Ellipse(wick + dir * 3.0f, 2.2f, 3.0f, 1.0f, lean);
    pic.Fill(core, Hex(0x4a6aff, 0.6f));
}

// A candle knocked out of its cup: it lies on its side across the empty place beside it, in a
// spill of wax, and its flame, as flames do, still rises from the wick and bends away from
// the door.
void DrawFallen(Canvas& pic, Vec2 base) {
    const float length = kCandleHeight * 0.8f;
    Coverage& cup = pic.Shape();
    cup.RoundRect(base.x - 18.0f, base.y - 26.0f, base.x + 18.0f, base.y, 6.0f);
    pic.Fill(cup, Paint::Linear(base - Vec2{18.0f, 0.0f}, Hex(0x8a2a20, 0.9f),
                                base + Vec2{18.0f, 0.0f}, Hex(0x2a0806, 0.9f)));
    Coverage& spill = pic.Shape();
    spill.Ellipse(base + Vec2{length * 0.5f, -2.0f}, length * 0.7f, 5.0f, 2.0f);
    pic.Fill(spill, Hex(0xe8dcc0, 0.8f));
    Coverage& wax = pic.Shape();
    wax.RoundRect(base.x + 14.0f, base.y - 24.0f, base.x + 14.0f + length, base.y - 2.0f, 4.0f);
    pic.Fill(wax, Paint::Vertical(base.y - 24.0f, Hex(0xf0e6cc), base.y - 2.0f, Hex(0x8a8068)));
    const Vec2 wick = base + Vec2{length + 18.0f, -13.0f};
    pic.DrawLine(wick - Vec2{4.0f, 0.0f}, wick, 2.0f, Hex(0x1a1008));
    Flame(pic, wick, 0.55f);
}

void DrawCandles(StageArt& art) {
    Canvas& pic = art.Picture();
    Random random = art.Rng().Fork(31u);
    Coverage burnt(pic.Width(), pic.Height());
    Coverage flaring(pic.Width(), pic.Height());
    for (int i = 0; i < kCandles; ++i) {
        const Vec2 base = CandleBase(i);
        const float height = kCandleHeight * random.Range(0.55f, 1.0f);
        const float lean = random.Range(0.18f, 0.6f);
        if (i == kFallen) {
            DrawFallen(pic, base);
            continue;
        }
        if (i == kFallen + 1) {
            continue;  // the place the fallen candle lies across
        }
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
            burnt.Rect(base.x - 24.0f, base.y - 150.0f, base.x + 24.0f, base.y + 10.0f);
            continue;
        }
        if (i == kFlaring) {
            // A wick left too long: a tall, sooty flame with the draught's lean, smoke above.
            Flame(pic, wick, 0.2f, 52.0f);
            Coverage& soot = pic.Shape();
            soot.Curve(wick + Vec2{14.0f, -50.0f}, wick + Vec2{34.0f, -90.0f},
                       wick + Vec2{30.0f, -150.0f}, 3.0f, 10.0f, 6.0f);
            pic.Fill(soot, Hex(0x1a1a1a, 0.35f));
            flaring.Rect(base.x - 26.0f, base.y - 150.0f, base.x + 40.0f, base.y + 10.0f);
            continue;
        }
        // The draught bends every flame to the right, some hardly and some far, as the air
        // reaches them; only one leans left, no farther than the others lean right.
        Flame(pic, wick, i == kAgainst ? -0.42f : lean);
    }
    art.PaintRegion("burnt-out candle", burnt);
    art.PaintRegion("candle with a tall flame", flaring);
}

void DrawOfferingBox(Canvas& pic) {
    const float x0 = 850.0f;
    const float y0 = 1290.0f;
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
}

}  // namespace

void VotiveCandles(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawChapel(pic);
    pic.Glow({580.0f, 850.0f}, 1100.0f, Hex(0x5a3a18), 0.5f);
    DrawDoor(art);
    DrawStand(pic);
    DrawCandles(art);
    DrawOfferingBox(pic);
    // The knocked-over candle, from its cup to the flame at its far end.
    const Vec2 fallen = CandleBase(kFallen);
    Coverage& knocked = art.Mask().Shape();
    knocked.Rect(fallen.x - 24.0f, fallen.y - 80.0f, fallen.x + kCandleHeight * 0.8f + 44.0f,
                 fallen.y + 10.0f);
    art.PaintRegion("knocked-over candle", knocked);
    kit::Finish(pic, art.Seed(), Hex(0x2a2a34), 0.02f, 0.06f, 0.9f);

    // The candle whose flame leans toward the door: wax, cup and flame, and the air just above
    // the flame, which is where the region is widest, so that it reaches a fingertip across
    // without taking in the candles on either side.
    const Vec2 base = CandleBase(kAgainst);
    Coverage& answer = art.Mask().Shape();
    answer.Rect(base.x - 26.0f, base.y - 148.0f, base.x + 26.0f, base.y + 12.0f);
    answer.Ellipse(base + Vec2{-10.0f, -126.0f}, 62.0f, 22.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
