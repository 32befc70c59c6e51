// A study's tall bookcase by the light of a reading lamp: four shelves of old books packed close,
// with narrow dark gaps where one was taken out, one lying fallen on its side, a pair of leather
// gloves left over the edge of the top shelf, a plaster skull on the bottom one, a globe on the
// desk below. The case stands against the wall, and yet, out of one of the gaps on the second
// shelf, the tips of four fingers reach from behind, dusky in the gap's shadow.
#include <array>
#include <span>
#include <vector>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr std::array<float, 4> kShelves{560.0f, 820.0f, 1080.0f, 1340.0f};  // board tops
constexpr float kCaseX0 = 70.0f;
constexpr float kCaseX1 = 1010.0f;
constexpr float kFingersX = 640.0f;  // the gap the fingers come through, on the second shelf
constexpr float kFallenX = 300.0f;   // the fallen book, on the third shelf
constexpr float kSkullX = 530.0f;    // the skull, on the bottom shelf
constexpr float kGlovesX = 830.0f;   // the gloves, over the edge of the top shelf
// Things tucked away in the gaps where books were taken out, their ends poking out past the
// spines as the fingertips do: folded letters, a pencil, the arms of folded reading glasses and a
// bookmark's cord.
enum class Tucked { Letters, Pencil, Spectacles, Cord };
struct TuckedAway {
    std::size_t shelf;
    float x;  // the gap's left edge
    Tucked what;
};
constexpr std::array<TuckedAway, 6> kTucked{{{0, 300.0f, Tucked::Letters},
                                             {1, 250.0f, Tucked::Letters},
                                             {1, 880.0f, Tucked::Spectacles},
                                             {2, 700.0f, Tucked::Cord},
                                             {2, 150.0f, Tucked::Pencil},
                                             {0, 560.0f, Tucked::Spectacles}}};
constexpr float kGapW = 22.0f;
constexpr std::array<Colour, 8> kBindings{Hex(0x5a1a14), Hex(0x1a2a3a), Hex(0x2a3a1a),
                                          Hex(0x4a3a1a), Hex(0x3a1a2a), Hex(0x6a4a2a),
                                          Hex(0x1a1a1a), Hex(0x7a6a4a)};

void DrawCase(Canvas& pic) {
    kit::Plaster(pic, 0.0f, 0.0f, 1080.0f, 1920.0f, Hex(0x3a3430), 3501u);
    pic.FillRect(kCaseX0 - 30.0f, 240.0f, kCaseX1 + 30.0f, 1400.0f,
                 Paint::Vertical(240.0f, Hex(0x3a2414), 1400.0f, Hex(0x1a0e06))
                     .Textured(0.2f, {8.0f, 160.0f}, 3503u));
    pic.FillRect(kCaseX0, 300.0f, kCaseX1, 1340.0f,
                 Paint::Vertical(300.0f, Hex(0x0e0806), 1340.0f, Hex(0x1a100a)));
    for (const float y : kShelves) {
        pic.FillRect(kCaseX0 - 10.0f, y, kCaseX1 + 10.0f, y + 28.0f,
                     Paint::Vertical(y, Hex(0x6a4424), y + 28.0f, Hex(0x2a160a))
                         .Textured(0.2f, {90.0f, 3.0f}, 3505u));
    }
}

// Books standing side by side along one shelf, leaving a narrow dark gap at each of `gaps`.
void DrawShelfOfBooks(Canvas& pic, float shelf, Random& random, std::span<const float> gaps,
                      float skipFrom, float skipTo) {
    float x = kCaseX0 + 8.0f;
    while (x < kCaseX1 - 30.0f) {
        float w = random.Range(22.0f, 44.0f);
        const float h = random.Range(170.0f, 225.0f);
        bool skipped = false;
        for (const float gapAt : gaps) {
            if (x >= gapAt && x < gapAt + kGapW) {
                x = gapAt + kGapW;
                skipped = true;
                break;
            }
            if (x < gapAt && x + w > gapAt) {
                // The book before the gap ends at it; a sliver too thin for a book stays dark.
                if (gapAt - x < 24.0f) {
                    x = gapAt + kGapW;
                    skipped = true;
                    break;
                }
                w = gapAt - x;
            }
        }
        if (skipped) {
            continue;
        }
        if (x + w > skipFrom && x < skipTo) {
            x = skipTo;
            continue;
        }
        const Colour c = kBindings[static_cast<std::size_t>(random.RangeInt(0, 7))];
        Coverage& book = pic.Shape();
        book.Rect(x, shelf - h, x + w - 2.0f, shelf, 1.2f);
        pic.Fill(book, Paint::Linear({x, 0.0f}, Shade(c, 1.4f), {x + w, 0.0f}, Shade(c, 0.5f))
                           .Textured(0.2f, {4.0f, 30.0f}, 3507u));
        // Raised bands across the spine and a gilt title label.
        Coverage& bands = pic.Shape();
        for (const float f : {0.12f, 0.22f, 0.78f, 0.88f}) {
            bands.Rect(x + 2.0f, shelf - h * (1.0f - f), x + w - 4.0f,
                       shelf - h * (1.0f - f) + 4.0f, 1.0f);
        }
        pic.Fill(bands, Hex(0x000000, 0.35f));
        Coverage& label = pic.Shape();
        label.Rect(x + 6.0f, shelf - h * 0.7f, x + w - 8.0f, shelf - h * 0.55f, 1.0f);
        pic.Fill(label, Hex(0xb09040, 0.55f));
        x += w;
        // Now and then a book has been taken out and left a narrow dark gap.
        if (random.Chance(0.12f)) {
            x += random.Range(16.0f, 24.0f);
        }
    }
}

void DrawFingers(Canvas& pic) {
    // Four fingertips curl out of the gap from behind the books, hardly past its edge and in
    // its shadow, so that their skin takes the brown of the spines around them; the nails catch
    // a little more of the lamp.
    const float shelf = kShelves[1];
    Coverage& fingers = pic.Shape();
    constexpr std::array<float, 4> kY{-150.0f, -124.0f, -99.0f, -76.0f};
    constexpr std::array<float, 4> kReach{20.0f, 24.0f, 23.0f, 17.0f};
    for (std::size_t k = 0; k < kY.size(); ++k) {
        const Vec2 root{kFingersX + 2.0f, shelf + kY[k]};
        fingers.Curve(root, root + Vec2{kReach[k] * 0.7f, -4.0f}, root + Vec2{kReach[k], 3.0f},
                      12.0f, 8.0f, 1.0f);
    }
    pic.Fill(fingers, Paint::Linear({kFingersX, 0.0f}, Hex(0x1c1410), {kFingersX + 26.0f, 0.0f},
                                    Hex(0x5a4436)));
    Coverage& nails = pic.Shape();
    for (std::size_t k = 0; k < kY.size(); ++k) {
        nails.Ellipse({kFingersX + 2.0f + kReach[k] - 3.0f, shelf + kY[k] + 1.0f}, 3.5f, 2.6f,
                      0.8f);
    }
    pic.Fill(nails, Hex(0x8a7262, 0.75f));
}

void DrawTucked(Canvas& pic, const TuckedAway& t) {
    const float shelf = kShelves[t.shelf];
    const float x = t.x + 2.0f;
    switch (t.what) {
        case Tucked::Letters: {
            // Two folded letters, square-cornered, their edges yellowed.
            Coverage& paper = pic.Shape();
            kit::Quad(paper, {x, shelf - 160.0f}, {x + 24.0f, shelf - 163.0f},
                      {x + 25.0f, shelf - 146.0f}, {x, shelf - 144.0f}, 1.0f);
            kit::Quad(paper, {x, shelf - 128.0f}, {x + 19.0f, shelf - 126.0f},
                      {x + 18.0f, shelf - 110.0f}, {x, shelf - 112.0f}, 1.0f);
            pic.Fill(paper,
                     Paint::Linear({x, 0.0f}, Hex(0x201812), {x + 24.0f, 0.0f}, Hex(0x6a5a44)));
            break;
        }
        case Tucked::Pencil: {
            Coverage& pencil = pic.Shape();
            pencil.Rect(x, shelf - 96.0f, x + 30.0f, shelf - 86.0f, 1.0f);
            pic.Fill(pencil,
                     Paint::Linear({x, 0.0f}, Hex(0x1a1408), {x + 30.0f, 0.0f}, Hex(0x6a5420)));
            Coverage& rubber = pic.Shape();
            rubber.Rect(x + 24.0f, shelf - 96.0f, x + 32.0f, shelf - 86.0f, 1.0f);
            pic.Fill(rubber, Hex(0x5a3a30));
            break;
        }
        case Tucked::Spectacles: {
            // The wire arms of a pair of reading glasses, folded and pushed in, the hooked ends
            // out.
            Coverage& wire = pic.Shape();
            for (const float y : {shelf - 138.0f, shelf - 122.0f}) {
                wire.Curve({x, y}, {x + 18.0f, y - 2.0f}, {x + 24.0f, y + 8.0f}, 3.0f, 3.0f, 1.0f);
            }
            pic.Fill(wire,
                     Paint::Linear({x, 0.0f}, Hex(0x201810), {x + 24.0f, 0.0f}, Hex(0x7a6440)));
            break;
        }
        case Tucked::Cord: {
            // A bookmark's silk cord, out of the gap and down the next spine to its tassel.
            Coverage& cord = pic.Shape();
            cord.Curve({x + 4.0f, shelf - 180.0f}, {x + 30.0f, shelf - 150.0f},
                       {x + 26.0f, shelf - 90.0f}, 3.0f, 3.0f, 1.0f);
            cord.Ellipse({x + 26.0f, shelf - 84.0f}, 5.0f, 8.0f, 1.0f);
            cord.Taper({x + 26.0f, shelf - 80.0f}, {x + 26.0f, shelf - 60.0f}, 9.0f, 12.0f, 1.0f);
            pic.Fill(cord, Hex(0x5a2a22));
            break;
        }
    }
}

void DrawFallenBook(StageArt& art) {
    Canvas& pic = art.Picture();
    const float shelf = kShelves[2];
    Coverage& book = pic.Shape();
    book.Rect(kFallenX, shelf - 46.0f, kFallenX + 200.0f, shelf, 1.2f);
    pic.Fill(book, Paint::Vertical(shelf - 46.0f, Hex(0x7a2a1a), shelf, Hex(0x2a0a06)));
    Coverage& pages = pic.Shape();
    pages.Rect(kFallenX + 8.0f, shelf - 40.0f, kFallenX + 192.0f, shelf - 34.0f, 1.0f);
    pic.Fill(pages, Hex(0xd8ccb0, 0.7f));
    Coverage& region = art.Mask().Shape();
    region.Rect(kFallenX - 10.0f, shelf - 80.0f, kFallenX + 210.0f, shelf + 10.0f);
    art.PaintRegion("fallen book", region);
}

// A pair of brown leather gloves put down on the top shelf, their fingers hanging limp over
// the board's edge.
void DrawGloves(StageArt& art) {
    Canvas& pic = art.Picture();
    const float shelf = kShelves[0];
    Coverage& gloves = pic.Shape();
    // Empty leather is fuller than a hand's bones: the outline spread by a few pixels.
    kit::Hand(gloves, {kGlovesX - 34.0f, shelf - 34.0f}, 1.45f, 76.0f, 0.5f);
    kit::Hand(gloves, {kGlovesX + 36.0f, shelf - 38.0f}, 1.75f, 72.0f, 0.45f);
    gloves.Grow(2);
    pic.Fill(gloves, Paint::Linear({kGlovesX - 80.0f, 0.0f}, Hex(0x6a4426),
                                   {kGlovesX + 80.0f, 0.0f}, Hex(0x2a160a))
                         .Textured(0.2f, {6.0f, 6.0f}, 3513u));
    Coverage& seams = pic.Shape();
    seams.Line({kGlovesX - 60.0f, shelf - 30.0f}, {kGlovesX, shelf - 26.0f}, 2.0f);
    seams.Line({kGlovesX + 4.0f, shelf - 34.0f}, {kGlovesX + 64.0f, shelf - 30.0f}, 2.0f);
    pic.Fill(seams, Hex(0x140a04, 0.6f));
    Coverage& region = art.Mask().Shape();
    region.Rect(kGlovesX - 90.0f, shelf - 90.0f, kGlovesX + 100.0f, shelf + 80.0f);
    art.PaintRegion("gloves", region);
}

// A plaster skull, the kind of ornament old studies keep among their books.
void DrawSkull(StageArt& art) {
    Canvas& pic = art.Picture();
    const float shelf = kShelves[3];
    const Vec2 c{kSkullX, shelf - 62.0f};
    Coverage& bone = pic.Shape();
    bone.Ellipse(c, 42.0f, 38.0f, 1.5f);
    bone.RoundRect(c.x - 26.0f, c.y + 10.0f, c.x + 26.0f, shelf - 2.0f, 10.0f, 1.5f);
    pic.Fill(bone, Paint::Radial(c + Vec2{-14.0f, -16.0f}, 70.0f, Hex(0xd8cca8), Hex(0x5a4e38)));
    Coverage& hollows = pic.Shape();
    hollows.Ellipse(c + Vec2{-15.0f, 4.0f}, 11.0f, 10.0f, 1.5f);
    hollows.Ellipse(c + Vec2{15.0f, 4.0f}, 11.0f, 10.0f, 1.5f);
    const std::array<Vec2, 3> nose{c + Vec2{0.0f, 14.0f}, c + Vec2{-5.0f, 26.0f},
                                   c + Vec2{5.0f, 26.0f}};
    hollows.Polygon(nose, 1.0f);
    for (float x = -16.0f; x <= 16.0f; x += 8.0f) {
        hollows.Line({c.x + x, shelf - 22.0f}, {c.x + x, shelf - 8.0f}, 1.5f);
    }
    pic.Fill(hollows, Hex(0x1a140c, 0.9f));
    Coverage& region = art.Mask().Shape();
    region.Rect(c.x - 64.0f, c.y - 56.0f, c.x + 64.0f, shelf + 10.0f);
    art.PaintRegion("skull", region);
}

void DrawDesk(StageArt& art) {
    Canvas& pic = art.Picture();
    pic.FillRect(0.0f, 1460.0f, 1080.0f, 1920.0f,
                 Paint::Vertical(1460.0f, Hex(0x4a2c16), 1920.0f, Hex(0x140a04))
                     .Textured(0.25f, {200.0f, 5.0f}, 3509u));
    pic.FillRect(0.0f, 1450.0f, 1080.0f, 1470.0f, Hex(0x6a4424));
    // The reading lamp with its green shade.
    const Vec2 lamp{220.0f, 1450.0f};
    Coverage& stem = pic.Shape();
    stem.Ellipse(lamp, 70.0f, 14.0f, 1.5f);
    stem.Rect(lamp.x - 6.0f, lamp.y - 200.0f, lamp.x + 6.0f, lamp.y);
    pic.Fill(stem, Paint::Linear(lamp + Vec2{-60.0f, 0.0f}, Hex(0xc0a050), lamp + Vec2{60.0f, 0.0f},
                                 Hex(0x4a3a10)));
    Coverage& shade = pic.Shape();
    kit::Quad(shade, lamp + Vec2{-40.0f, -260.0f}, lamp + Vec2{40.0f, -260.0f},
              lamp + Vec2{90.0f, -190.0f}, lamp + Vec2{-90.0f, -190.0f}, 1.5f);
    pic.Fill(shade,
             Paint::Vertical(lamp.y - 260.0f, Hex(0x2a5a3a), lamp.y - 190.0f, Hex(0x0e2a16)));
    pic.Glow(lamp + Vec2{0.0f, -170.0f}, 260.0f, Hex(0xffd080), 0.35f);
    // The globe on its stand.
    const Vec2 globe{760.0f, 1290.0f};
    Coverage& stand = pic.Shape();
    stand.Ring(globe, 104.0f, 8.0f);
    stand.Rect(globe.x - 8.0f, globe.y + 100.0f, globe.x + 8.0f, 1450.0f);
    stand.Ellipse({globe.x, 1450.0f}, 60.0f, 12.0f);
    pic.Fill(stand, Hex(0x8a6a2a));
    Coverage& sphere = pic.Shape();
    sphere.Circle(globe, 94.0f, 1.5f);
    pic.Fill(sphere,
             Paint::Radial(globe + Vec2{-30.0f, -30.0f}, 130.0f, Hex(0xc0b080), Hex(0x4a3a1a))
                 .Textured(0.3f, {30.0f, 20.0f}, 3511u));
    Coverage& globeRegion = art.Mask().Shape();
    globeRegion.Circle(globe, 115.0f);
    globeRegion.Rect(globe.x - 60.0f, globe.y + 100.0f, globe.x + 60.0f, 1465.0f);
    art.PaintRegion("globe", globeRegion);
}

}  // namespace

void Bookshelf(StageArt& art) {
    Canvas& pic = art.Picture();
    DrawCase(pic);
    Random random = art.Rng().Fork(43u);
    for (std::size_t s = 0; s < kShelves.size(); ++s) {
        std::vector<float> gaps;
        if (s == 1) {
            gaps.push_back(kFingersX);
        }
        for (const TuckedAway& t : kTucked) {
            if (t.shelf == s) {
                gaps.push_back(t.x);
            }
        }
        // The fallen book and the skull each take a stretch of their shelf.
        float skipFrom = -1.0f;
        float skipTo = -1.0f;
        if (s == 2) {
            skipFrom = kFallenX - 4.0f;
            skipTo = kFallenX + 204.0f;
        } else if (s == 3) {
            skipFrom = kSkullX - 60.0f;
            skipTo = kSkullX + 60.0f;
        }
        DrawShelfOfBooks(pic, kShelves[s], random, gaps, skipFrom, skipTo);
    }
    for (const TuckedAway& t : kTucked) {
        DrawTucked(pic, t);
    }
    DrawFingers(pic);
    DrawFallenBook(art);
    DrawGloves(art);
    DrawSkull(art);
    DrawDesk(art);
    pic.Glow({220.0f, 1280.0f}, 1300.0f, Hex(0x4a3418), 0.45f);
    kit::Finish(pic, art.Seed(), Hex(0x2a2622), 0.02f, 0.08f, 0.88f);

    // The fingers in the gap between the books, with a finger's margin around them.
    Coverage& answer = art.Mask().Shape();
    answer.RoundRect(kFingersX - 50.0f, kShelves[1] - 200.0f, kFingersX + 80.0f,
                     kShelves[1] - 30.0f, 20.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
