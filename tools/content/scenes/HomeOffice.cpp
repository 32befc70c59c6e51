// A home office late in the evening: a glowing monitor, a desk lamp, a mug and a plant on the
// desk, a framed print above the monitor and a small wall calendar with a photograph above the
// month, one date ringed in red marker and most days written over in pen. The month runs on to
// the 32nd, which ends the last row where a 31st would.
#include <array>
#include <cmath>
#include <string>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kDeskTop = 1120.0f;
// A modest calendar in the wall's upper right, three quarters of a full-page one; its photograph
// and digits are drawn at that scale.
constexpr float kCalScale = 0.75f;
constexpr float kCalX0 = 640.0f;
constexpr float kCalX1 = 1015.0f;
constexpr float kCalY0 = 340.0f;
constexpr float kGridY0 = kCalY0 + 20.0f + 210.0f * kCalScale + 30.0f;
constexpr float kCellW = (kCalX1 - kCalX0 - 40.0f) / 7.0f;
// Tall cells, room to write in under each number, which sits at the cell's top.
constexpr float kCellH = 68.0f;
// The 1st falls on the fourth column, so the 32nd fills the last cell of the fifth and last row:
// the grid is full and nothing sets the last day apart but its number.
constexpr int kFirstColumn = 3;
constexpr int kDays = 32;
constexpr int kRows = 5;
constexpr int kRingedDay = 14;
constexpr float kDigitW = 12.0f * kCalScale;
constexpr float kDigitH = 22.0f * kCalScale;
constexpr float kDigitGap = 8.0f * kCalScale;
// A 1 is a single stroke: it takes less room than the other digits, so that 31 reads as one
// number and not as "3 1".
constexpr float kOneW = 0.4f * kDigitW;

// A digit of seven strokes, in a box `w` x `h` from its top-left corner.
void Digit(Coverage& shape, char d, Vec2 at, float w, float h, float stroke) {
    if (d == '1') {
        shape.Line(at + Vec2{kOneW, 0.0f}, at + Vec2{kOneW, h}, stroke, 1.0f);
        return;
    }
    // Segments a..g as on a display: top, top-right, bottom-right, bottom, bottom-left,
    // top-left, middle.
    static const std::array<const char*, 10> kLit{"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                                  "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    const Vec2 tl = at;
    const Vec2 tr = at + Vec2{w, 0.0f};
    const Vec2 ml = at + Vec2{0.0f, h * 0.5f};
    const Vec2 mr = at + Vec2{w, h * 0.5f};
    const Vec2 bl = at + Vec2{0.0f, h};
    const Vec2 br = at + Vec2{w, h};
    for (const char* s = kLit[static_cast<std::size_t>(d - '0')]; *s != '\0'; ++s) {
        switch (*s) {
            case 'a':
                shape.Line(tl, tr, stroke, 1.0f);
                break;
            case 'b':
                shape.Line(tr, mr, stroke, 1.0f);
                break;
            case 'c':
                shape.Line(mr, br, stroke, 1.0f);
                break;
            case 'd':
                shape.Line(bl, br, stroke, 1.0f);
                break;
            case 'e':
                shape.Line(ml, bl, stroke, 1.0f);
                break;
            case 'f':
                shape.Line(tl, ml, stroke, 1.0f);
                break;
            default:
                shape.Line(ml, mr, stroke, 1.0f);
                break;
        }
    }
}

float Advance(char d) {
    return (d == '1' ? kOneW : kDigitW) + kDigitGap;
}

// The left edge of a day's number, which sits at the right of its cell.
float TextX(int day, Vec2 cell) {
    float width = -kDigitGap;
    for (const char c : std::to_string(day)) {
        width += Advance(c);
    }
    return cell.x + kCellW - 10.0f - width;
}

Vec2 CellOf(int day) {
    const int index = kFirstColumn + day - 1;
    const int row = index / 7;
    const int column = index % 7;
    return {kCalX0 + 20.0f + kCellW * static_cast<float>(column),
            kGridY0 + kCellH * static_cast<float>(row)};
}

void DrawCalendar(StageArt& art) {
    Canvas& pic = art.Picture();
    const float y1 = kGridY0 + kCellH * static_cast<float>(kRows) + 20.0f;
    Coverage& shadow = pic.Shape();
    shadow.Rect(kCalX0 + 12.0f, kCalY0 + 14.0f, kCalX1 + 12.0f, y1 + 16.0f, 14.0f);
    pic.Fill(shadow, Hex(0x000000, 0.35f));
    pic.FillRect(kCalX0, kCalY0, kCalX1, y1,
                 Paint::Vertical(kCalY0, Hex(0xf0ece4), y1, Hex(0xc8c4bc)));
    // The photograph of the month: a lighthouse on a headland.
    const float px0 = kCalX0 + 20.0f;
    const float px1 = kCalX1 - 20.0f;
    const float py0 = kCalY0 + 20.0f;
    const float py1 = kGridY0 - 30.0f;
    const float k = kCalScale;
    pic.FillRect(px0, py0, px1, py1, Paint::Vertical(py0, Hex(0x6a9ac8), py1, Hex(0xb8d0e0)));
    Coverage& sea = pic.Shape();
    sea.Rect(px0, py1 - 70.0f * k, px1, py1, 1.0f);
    pic.Fill(sea, Paint::Vertical(py1 - 70.0f * k, Hex(0x3a6a9a), py1, Hex(0x1a3a5a)));
    Coverage& land = pic.Shape();
    land.Ellipse({px0 + 120.0f * k, py1}, 200.0f * k, 90.0f * k, 2.0f);
    land.Intersect([&] {
        Coverage photo(pic.Width(), pic.Height());
        photo.Rect(px0, py0, px1, py1, 1.0f);
        return photo;
    }());
    pic.Fill(land, Hex(0x4a6a3a));
    Coverage& tower = pic.Shape();
    tower.Rect(px0 + 100.0f * k, py1 - 190.0f * k, px0 + 130.0f * k, py1 - 80.0f * k, 1.5f);
    pic.Fill(tower, Hex(0xf0f0f0));
    pic.FillRect(px0 + 100.0f * k, py1 - 150.0f * k, px0 + 130.0f * k, py1 - 130.0f * k,
                 Hex(0xc03a3a));
    // Weekday band and the days.
    pic.FillRect(kCalX0 + 20.0f, kGridY0 - 24.0f, kCalX1 - 20.0f, kGridY0 - 4.0f, Hex(0x8a3a3a));
    Coverage& grid = pic.Shape();
    for (int row = 0; row <= kRows; ++row) {
        const float y = kGridY0 + kCellH * static_cast<float>(row);
        grid.Line({kCalX0 + 20.0f, y}, {kCalX1 - 20.0f, y}, 1.5f, 1.0f);
    }
    pic.Fill(grid, Hex(0x000000, 0.15f));
    Coverage& digits = pic.Shape();
    // The number `shown` in the cell of `day` (days before the 1st and after the last are the
    // neighbouring months').
    auto number = [](Coverage& shape, int day, int shown) {
        const Vec2 cell = CellOf(day);
        float x = TextX(shown, cell);
        for (const char c : std::to_string(shown)) {
            Digit(shape, c, {x, cell.y + 10.0f}, kDigitW, kDigitH, 2.8f);
            x += Advance(c);
        }
    };
    for (int day = 1; day <= kDays; ++day) {
        number(digits, day, day);
    }
    pic.Fill(digits, Hex(0x2a2a2a));
    // The end of last month before the 1st and the start of next month after the last day, in
    // grey, as printed calendars fill their first and last rows.
    Coverage& others = pic.Shape();
    for (int day = 1 - kFirstColumn; day <= 0; ++day) {
        number(others, day, 31 + day);
    }
    for (int day = kDays + 1; day <= kRows * 7 - kFirstColumn; ++day) {
        number(others, day, day - kDays);
    }
    pic.Fill(others, Hex(0xa8a49c));
    // Whoever works here writes in the cells: a line or two of pen under the number on most
    // days, the last week's busiest, so that the eye reads the bottom row as notes, not numbers.
    Random notes = art.Rng().Fork(23u);
    Coverage& ink = pic.Shape();
    for (int day = 1; day <= kDays; ++day) {
        if (day == kRingedDay || (day != kDays && !notes.Chance(day >= 24 ? 0.95f : 0.6f))) {
            continue;
        }
        const Vec2 cell = CellOf(day);
        const int lines = notes.RangeInt(1, 2);
        for (int l = 0; l < lines; ++l) {
            const float y = cell.y + 36.0f + 13.0f * static_cast<float>(l);
            const float x0 = cell.x + notes.Range(3.0f, 9.0f);
            const float x1 = cell.x + kCellW - notes.Range(4.0f, 16.0f);
            // A hand's word: a few short loops along the line.
            const int loops = 3 + notes.RangeInt(0, 2);
            const float step = (x1 - x0) / static_cast<float>(loops);
            for (int i = 0; i < loops; ++i) {
                const float a = x0 + step * static_cast<float>(i);
                const float lift = notes.Range(3.0f, 7.0f);
                ink.Curve({a, y}, {a + step * 0.5f, y - lift * 2.0f},
                          {a + step, y + notes.Range(-1.0f, 1.5f)}, 1.6f, 1.4f, 1.0f);
            }
        }
    }
    pic.Fill(ink, Hex(0x2a3a7a, 0.8f));
    // A date ringed in red marker by whoever works here: the first mark on the calendar the eye
    // meets, and an ordinary one.
    const Vec2 ringed = CellOf(kRingedDay) + Vec2{kCellW * 0.5f + 4.0f, 10.0f + kDigitH * 0.5f};
    Coverage& ring = pic.Shape();
    ring.Ring(ringed, 24.0f, 3.5f, 1.2f);
    ring.Curve(ringed + Vec2{20.0f, -14.0f}, ringed + Vec2{30.0f, -20.0f},
               ringed + Vec2{38.0f, -16.0f}, 3.5f, 2.5f, 1.2f);
    pic.Fill(ring, Hex(0xc02a2a, 0.85f));
    // A nail and a string at the top.
    Coverage& nail = pic.Shape();
    nail.Circle({(kCalX0 + kCalX1) * 0.5f, kCalY0 - 40.0f}, 6.0f, 1.2f);
    nail.Line({(kCalX0 + kCalX1) * 0.5f, kCalY0 - 40.0f}, {kCalX0 + 80.0f, kCalY0}, 2.0f, 1.0f);
    nail.Line({(kCalX0 + kCalX1) * 0.5f, kCalY0 - 40.0f}, {kCalX1 - 80.0f, kCalY0}, 2.0f, 1.0f);
    pic.Fill(nail, Hex(0x3a3a3a));
    Coverage& region = art.Mask().Shape();
    region.Rect(kCalX0, kCalY0 - 46.0f, kCalX1, y1);
    art.PaintRegion("calendar", region);
    Coverage& ringRegion = art.Mask().Shape();
    ringRegion.Rect(ringed.x - 40.0f, ringed.y - 50.0f, ringed.x + 40.0f, ringed.y + 32.0f);
    art.PaintRegion("ringed date", ringRegion);
}

// A framed print of hills over the monitor, larger than the calendar and the first thing on the
// wall the eye meets. It takes no event of its own: a tap there is simply wrong.
void DrawPrint(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x0 = 90.0f;
    const float x1 = 450.0f;
    const float y0 = 360.0f;
    const float y1 = 640.0f;
    Coverage& shadow = pic.Shape();
    shadow.Rect(x0 + 10.0f, y0 + 14.0f, x1 + 10.0f, y1 + 16.0f, 14.0f);
    pic.Fill(shadow, Hex(0x000000, 0.35f));
    pic.FillRect(x0, y0, x1, y1, Paint::Linear({x0, y0}, Hex(0x2a2a2e), {x1, y1}, Hex(0x101012)));
    pic.FillRect(x0 + 30.0f, y0 + 30.0f, x1 - 30.0f, y1 - 30.0f, Hex(0xe8e2d6));
    const float ix0 = x0 + 54.0f;
    const float ix1 = x1 - 54.0f;
    const float iy0 = y0 + 54.0f;
    const float iy1 = y1 - 54.0f;
    pic.FillRect(ix0, iy0, ix1, iy1, Paint::Vertical(iy0, Hex(0xd8b890), iy1, Hex(0xe8d0a8)));
    Coverage& hills = pic.Shape();
    hills.Ellipse({ix0 + 60.0f, iy1 + 20.0f}, 140.0f, 80.0f, 2.0f);
    hills.Ellipse({ix1 - 40.0f, iy1 + 30.0f}, 160.0f, 70.0f, 2.0f);
    hills.Intersect([&] {
        Coverage inside(pic.Width(), pic.Height());
        inside.Rect(ix0, iy0, ix1, iy1, 1.0f);
        return inside;
    }());
    pic.Fill(hills, Paint::Vertical(iy1 - 80.0f, Hex(0x7a6a4a), iy1, Hex(0x4a3a2a)));
}

void DrawDesk(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillRect(0.0f, kDeskTop, 1080.0f, kDeskTop + 50.0f,
                 Paint::Vertical(kDeskTop, Hex(0x8a6a4a), kDeskTop + 50.0f, Hex(0x4a3420))
                     .Textured(0.15f, {120.0f, 6.0f}, 2301u));
    pic.FillRect(0.0f, kDeskTop + 50.0f, 1080.0f, 1920.0f,
                 Paint::Vertical(kDeskTop + 50.0f, Hex(0x2a1e14), 1920.0f, Hex(0x0e0a06)));
    // The monitor, its screen lit with a document.
    const float mx0 = 60.0f;
    const float mx1 = 440.0f;
    const float my0 = 760.0f;
    const float my1 = 1010.0f;
    pic.Glow({250.0f, 880.0f}, 520.0f, Hex(0x6a90c0), 0.35f);
    Coverage& stand = pic.Shape();
    stand.Rect(235.0f, my1, 265.0f, kDeskTop - 10.0f, 1.5f);
    stand.Ellipse({250.0f, kDeskTop - 6.0f}, 90.0f, 12.0f, 1.5f);
    pic.Fill(stand, Hex(0x2a2a2e));
    Coverage& bezel = pic.Shape();
    bezel.RoundRect(mx0, my0, mx1, my1, 10.0f, 1.5f);
    pic.Fill(bezel, Hex(0x141418));
    pic.FillRect(mx0 + 14.0f, my0 + 14.0f, mx1 - 14.0f, my1 - 14.0f,
                 Paint::Vertical(my0, Hex(0xd8e4f0), my1, Hex(0xa8c0d8)));
    Coverage& lines = pic.Shape();
    for (float y = my0 + 44.0f; y < my1 - 30.0f; y += 22.0f) {
        lines.Line({mx0 + 50.0f, y},
                   {mx1 - 60.0f - static_cast<float>(static_cast<int>(y) % 3) * 30.0f, y}, 5.0f,
                   1.0f);
    }
    pic.Fill(lines, Hex(0x4a5a6a, 0.6f));
    Coverage& monitor = art.Mask().Shape();
    monitor.Rect(mx0, my0, mx1, kDeskTop);
    art.PaintRegion("monitor", monitor);
    // A mug and a small plant on the right.
    const Vec2 mug{560.0f, kDeskTop};
    Coverage& cup = pic.Shape();
    cup.RoundRect(mug.x - 40.0f, mug.y - 100.0f, mug.x + 40.0f, mug.y, 10.0f, 1.5f);
    cup.Ring({mug.x + 46.0f, mug.y - 52.0f}, 24.0f, 10.0f, 1.5f);
    pic.Fill(cup, Paint::Linear({mug.x - 40.0f, 0.0f}, Hex(0xe8d8b0), {mug.x + 60.0f, 0.0f},
                                Hex(0x8a7a58)));
    Coverage& steam = pic.Shape();
    steam.Curve({mug.x, mug.y - 110.0f}, {mug.x - 30.0f, mug.y - 170.0f},
                {mug.x + 10.0f, mug.y - 230.0f}, 10.0f, 20.0f, 10.0f);
    steam.Blur(5);
    pic.Fill(steam, Hex(0xffffff, 0.2f));
    Coverage& mugRegion = art.Mask().Shape();
    mugRegion.Rect(mug.x - 60.0f, mug.y - 180.0f, mug.x + 80.0f, mug.y + 10.0f);
    art.PaintRegion("mug", mugRegion);
    const Vec2 pot{940.0f, kDeskTop};
    Coverage& leaves = pic.Shape();
    for (int i = 0; i < 7; ++i) {
        const float a = -2.6f + 0.36f * static_cast<float>(i);
        leaves.Ellipse(pot + Vec2{std::cos(a) * 52.0f, -84.0f + std::sin(a) * 48.0f}, 36.0f, 14.0f,
                       2.0f, a);
    }
    pic.Fill(leaves, Paint::Vertical(pot.y - 180.0f, Hex(0x5a9a4a), pot.y - 60.0f, Hex(0x2a5a22)));
    Coverage& clay = pic.Shape();
    clay.RoundRect(pot.x - 50.0f, pot.y - 90.0f, pot.x + 50.0f, pot.y, 8.0f, 1.5f);
    pic.Fill(clay, Paint::Linear({pot.x - 50.0f, 0.0f}, Hex(0xd88a5a), {pot.x + 50.0f, 0.0f},
                                 Hex(0x7a3a20)));
}

}  // namespace

void HomeOffice(StageArt& art) {
    Canvas& pic = art.Picture();
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, kDeskTop, Hex(0x4a5258), 2311u);
    pic.Glow({780.0f, 500.0f}, 700.0f, Hex(0x8a7a60), 0.3f);
    DrawCalendar(art);
    DrawDesk(art);
    DrawPrint(art);
    kit::Finish(pic, art.Seed(), Hex(0x3a4048), 0.0f, 0.06f, 0.8f);

    // The 32nd, and a fingertip round it: across, from halfway between the 31's digits and its
    // own to the wall right of the calendar; up and down, from just under the 25's digits above
    // it to below the calendar's bottom edge.
    const Vec2 cell = CellOf(kDays);
    const float left = TextX(kDays, cell) - 12.0f;
    Coverage& answer = art.Mask().Shape();
    answer.Rect(left, cell.y - 34.0f, left + 124.0f, cell.y + 88.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
