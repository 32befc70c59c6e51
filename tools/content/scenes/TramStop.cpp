// The last tram of the night: a crowd at the stop, three rows deep, seen from behind, all
// watching the tram's lamp come up the street. Grey heads and bald ones, hats, a woman turned to
// talk to her neighbour, others turned aside down the street so that their cheek and nose show,
// a baby carried on its mother's front looking back over her shoulder, a dog on its lead, the
// stop's sign. One of them, in the row furthest off, is not watching the tram: that head is
// turned all the way round on a body that still faces the tram, and its face looks back at you
// between two shoulders.
#include <array>
#include <initializer_list>
#include <vector>

#include "tools/content/SceneKit.h"
#include "tools/content/StageScenes.h"

namespace content::scenes {
namespace {

constexpr float kFeetY = 1110.0f;
constexpr float kPersonH = 470.0f;
// In the back row, the head that is turned all the way round; in the middle row, the woman
// talking to her neighbour.
constexpr std::size_t kTurned = 5;
constexpr std::size_t kTalking = 2;
// In the front row, the mother with the baby over her shoulder.
constexpr std::size_t kMother = 5;

struct Person {
    float x;
    float feetY;
    float height;  // in kPersonH
    float width;
    Colour coat;
    Colour hair;
    bool hat;
};

enum class Head { Back, Profile, Face };

// How one person of a row holds the head; `side` is the way a profile is turned (1 = right).
struct Look {
    std::size_t index;
    Head head;
    float side;
};

constexpr std::array<Colour, 6> kCoats{Hex(0x1a1a1e), Hex(0x22201c), Hex(0x1c2026),
                                       Hex(0x24201e), Hex(0x18181a), Hex(0x201c1a)};
// Dark, brown and greying hair, and the pale of bald heads.
constexpr std::array<Colour, 8> kHair{Hex(0x3a2a1e), Hex(0xb0aca4), Hex(0x14100c), Hex(0xc8b8a4),
                                      Hex(0x2a1c12), Hex(0x8a847c), Hex(0xd0c0a8), Hex(0x6a6460)};

// One row of the crowd across the platform: `count` people from x0 at a spacing, their heights
// and clothes varied.
std::vector<Person> Row(Random& random, int count, float x0, float spacing, float feetY,
                        float height) {
    std::vector<Person> row;
    row.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        row.push_back({x0 + static_cast<float>(k) * spacing + random.Range(-12.0f, 12.0f), feetY,
                       height * random.Range(0.93f, 1.05f), random.Range(0.95f, 1.1f),
                       kCoats[static_cast<std::size_t>(random.RangeInt(0, 5))],
                       kHair[static_cast<std::size_t>(random.RangeInt(0, 7))],
                       random.Chance(0.3f)});
    }
    return row;
}

Vec2 Feet(const Person& p) {
    return {p.x, p.feetY};
}

Vec2 HeadOf(const Person& p) {
    return Feet(p) + Vec2{0.0f, -0.925f * kPersonH * p.height};
}

void PersonShape(Coverage& shape, const Person& p) {
    const float h = kPersonH * p.height;
    kit::Figure(shape, Feet(p), h, 0.0f, p.width * 1.1f);
    // A winter coat to below the knees over the figure's legs.
    const Vec2 f = Feet(p);
    const float w = p.width;
    const std::array<Vec2, 4> skirt{
        f + Vec2{-0.12f * h * w, -0.62f * h}, f + Vec2{0.12f * h * w, -0.62f * h},
        f + Vec2{0.16f * h * w, -0.2f * h}, f + Vec2{-0.16f * h * w, -0.2f * h}};
    shape.Polygon(skirt, 1.5f);
}

void DrawStreet(Canvas& pic) {
    pic.FillAll(Paint::Vertical(0.0f, Hex(0x06080e), 900.0f, Hex(0x1a2230)));
    // Houses along the far side of the street: gabled fronts and chimneys, a few windows still lit.
    Coverage& houses = pic.Shape();
    struct House {
        float x0, x1, eaves, ridge;
    };
    constexpr std::array<House, 6> kHouses{{{-20.0f, 180.0f, 640.0f, 560.0f},
                                            {170.0f, 400.0f, 660.0f, 590.0f},
                                            {390.0f, 560.0f, 620.0f, 540.0f},
                                            {550.0f, 760.0f, 650.0f, 580.0f},
                                            {750.0f, 930.0f, 610.0f, 530.0f},
                                            {920.0f, 1100.0f, 640.0f, 570.0f}}};
    for (const House& h : kHouses) {
        houses.Rect(h.x0, h.eaves, h.x1, 960.0f, 1.5f);
        const std::array<Vec2, 3> gable{
            Vec2{h.x0 - 10.0f, h.eaves}, {(h.x0 + h.x1) * 0.5f, h.ridge}, {h.x1 + 10.0f, h.eaves}};
        houses.Polygon(gable, 1.5f);
        houses.Rect(h.x1 - 60.0f, h.ridge - 10.0f, h.x1 - 36.0f, h.eaves - 30.0f, 1.5f);
    }
    pic.Fill(houses, Paint::Vertical(530.0f, Hex(0x12141a), 960.0f, Hex(0x0a0b0e)));
    Coverage& windows = pic.Shape();
    for (const Vec2 w : {Vec2{60.0f, 860.0f},
                         {336.0f, 880.0f},
                         {470.0f, 850.0f},
                         {820.0f, 870.0f},
                         {1000.0f, 860.0f}}) {
        windows.Rect(w.x, w.y, w.x + 26.0f, w.y + 34.0f, 1.5f);
    }
    pic.Fill(windows, Hex(0xa07a40, 0.3f));
    // The street runs away from us; the tram's lamp comes up it out of the mist.
    pic.FillRect(0.0f, 960.0f, 1080.0f, 1920.0f,
                 Paint::Vertical(960.0f, Hex(0x1a1c20), 1920.0f, Hex(0x2a2a2c))
                     .Textured(0.2f, {40.0f, 10.0f}, 3301u));
    Coverage& rails = pic.Shape();
    for (const float side : {-1.0f, 1.0f}) {
        rails.Line({540.0f + side * 20.0f, 960.0f}, {540.0f + side * 260.0f, 1920.0f}, 6.0f, 2.0f);
    }
    pic.Fill(rails, Hex(0x8a8a90, 0.5f));
    pic.Glow({540.0f, 900.0f}, 340.0f, Hex(0xa08a50), 0.55f);
    Coverage& lamp = pic.Shape();
    lamp.Circle({540.0f, 900.0f}, 12.0f, 3.0f);
    pic.Fill(lamp, Hex(0xfff4d0));
    // The kerb of the stop's platform in front of the crowd.
    pic.FillRect(0.0f, kFeetY - 10.0f, 1080.0f, 1920.0f,
                 Paint::Vertical(kFeetY - 10.0f, Hex(0x3a3a3c), 1920.0f, Hex(0x1a1a1c))
                     .Textured(0.2f, {60.0f, 20.0f}, 3303u));
    pic.FillRect(0.0f, kFeetY - 12.0f, 1080.0f, kFeetY, Hex(0x6a6a6c));
    Coverage& paving = pic.Shape();
    for (float y = kFeetY + 60.0f; y < 1920.0f; y += 140.0f) {
        paving.Rect(0.0f, y, 1080.0f, y + 3.0f);
    }
    for (float x = 0.0f; x < 1080.0f; x += 180.0f) {
        paving.Rect(x, kFeetY, x + 3.0f, 1920.0f);
    }
    pic.Fill(paving, Hex(0x000000, 0.35f));
}

void DrawPerson(Canvas& pic, const Person& p, Head look, float side) {
    Coverage& body = pic.Shape();
    PersonShape(body, p);
    pic.Fill(body, Paint::Linear(Feet(p) + Vec2{-60.0f, 0.0f}, Shade(p.coat, 1.6f),
                                 Feet(p) + Vec2{60.0f, 0.0f}, p.coat));
    // The rim of light from the tram's lamp on each shoulder.
    Coverage& rim = pic.Shape();
    const Vec2 head = HeadOf(p);
    const float h = kPersonH * p.height;
    rim.Curve(head + Vec2{-0.13f * h, 0.12f * h}, head + Vec2{0.0f, 0.09f * h},
              head + Vec2{0.13f * h, 0.12f * h}, 4.0f, 4.0f, 3.0f);
    pic.Fill(rim, Hex(0xa09070, 0.35f));
    const float r = 0.062f * h;
    Coverage& skull = pic.Shape();
    skull.Ellipse(head, r, r * 1.18f, 1.5f);
    if (look == Head::Face) {
        // The same greying head as the others' from behind, but with a face on it, dim in the
        // shadow of the rows in front: hollows for eyes, a nose, a mouth.
        pic.Fill(skull, Paint::Radial(head + Vec2{-r * 0.3f, -r * 0.4f}, r * 1.6f, Hex(0x7a7068),
                                      Hex(0x3a322c)));
        Coverage& hair = pic.Shape();
        hair.Ellipse(head + Vec2{0.0f, -r * 0.8f}, r * 0.95f, r * 0.45f, 1.5f);
        pic.Fill(hair, Shade(p.hair, 0.8f));
        const Colour dark = Hex(0x1a1210, 0.85f);
        for (const float e : {-1.0f, 1.0f}) {
            Coverage& eye = pic.Shape();
            eye.Ellipse(head + Vec2{e * r * 0.38f, -r * 0.05f}, r * 0.22f, r * 0.13f, 1.0f);
            pic.Fill(eye, dark);
        }
        Coverage& mouth = pic.Shape();
        mouth.Line(head + Vec2{-r * 0.28f, r * 0.55f}, head + Vec2{r * 0.28f, r * 0.57f}, 2.5f,
                   1.0f);
        mouth.Line(head + Vec2{0.0f, r * 0.05f}, head + Vec2{-r * 0.06f, r * 0.32f}, 2.0f, 1.0f);
        pic.Fill(mouth, Hex(0x2a1a14, 0.75f));
    } else {
        pic.Fill(skull, Paint::Radial(head + Vec2{-r * 0.3f, -r * 0.4f}, r * 1.6f,
                                      Shade(p.hair, 1.3f), Shade(p.hair, 0.45f))
                            .Textured(0.2f, {3.0f, 6.0f}, 3305u));
    }
    if (look == Head::Profile) {
        // Turned aside, as far as a neck turns: a cheek, an eye and a nose past the hair, on
        // the side the head is turned to.
        const auto at = [&](float x, float y) { return head + Vec2{side * x * r, y * r}; };
        Coverage& cheek = pic.Shape();
        cheek.Ellipse(at(0.45f, 0.15f), r * 0.6f, r * 0.85f, 1.5f);
        const std::array<Vec2, 3> nose{at(0.85f, -0.15f), at(1.22f, 0.22f), at(0.9f, 0.3f)};
        cheek.Polygon(nose, 1.0f);
        pic.Fill(cheek, Paint::Radial(at(0.8f, 0.0f), r * 1.2f, Hex(0xc8a890), Hex(0x6a5244)));
        Coverage& eye = pic.Shape();
        eye.Ellipse(at(0.62f, -0.1f), r * 0.14f, r * 0.08f, 1.0f);
        eye.Line(at(0.7f, 0.55f), at(0.95f, 0.52f), 2.0f, 1.0f);
        pic.Fill(eye, Hex(0x2a1a14, 0.8f));
    }
    // The ear on the side a profile is turned to is hidden behind the cheek.
    Coverage& ears = pic.Shape();
    for (const float e : {-1.0f, 1.0f}) {
        if (look != Head::Profile || e != side) {
            ears.Ellipse(head + Vec2{e * r * 0.98f, r * 0.05f}, r * 0.18f, r * 0.3f, 1.0f);
        }
    }
    pic.Fill(ears, Hex(0x7a6254));
    if (p.hat && look == Head::Back) {
        Coverage& hat = pic.Shape();
        hat.Ellipse(head + Vec2{0.0f, -r * 0.5f}, r * 1.6f, r * 0.3f, 1.5f);
        hat.Ellipse(head + Vec2{0.0f, -r * 0.95f}, r * 1.0f, r * 0.7f, 1.5f);
        pic.Fill(hat, Hex(0x0c0a0a));
    }
}

void DrawSign(StageArt& art) {
    Canvas& pic = art.Picture();
    const float x = 1010.0f;
    Coverage& pole = pic.Shape();
    pole.Rect(x - 6.0f, 420.0f, x + 6.0f, kFeetY + 20.0f);
    pic.Fill(pole, Hex(0x4a4a4c));
    Coverage& plate = pic.Shape();
    plate.Circle({x, 420.0f}, 46.0f, 1.5f);
    pic.Fill(plate, Paint::Radial({x - 10.0f, 410.0f}, 60.0f, Hex(0xe0c040), Hex(0x8a6a10)));
    Coverage& letter = pic.Shape();
    letter.Line({x - 14.0f, 400.0f}, {x + 14.0f, 400.0f}, 6.0f);
    letter.Line({x, 400.0f}, {x, 445.0f}, 6.0f);
    pic.Fill(letter, Hex(0x1a1a1a));
    Coverage& region = art.Mask().Shape();
    region.Rect(x - 60.0f, 360.0f, x + 60.0f, 480.0f);
    art.PaintRegion("tram stop sign", region);
}

void DrawDog(StageArt& art, float leadHand) {
    Canvas& pic = art.Picture();
    const Vec2 c{200.0f, kFeetY - 40.0f};
    Coverage& dog = pic.Shape();
    dog.Ellipse(c, 52.0f, 24.0f, 1.5f);
    dog.Circle(c + Vec2{56.0f, -26.0f}, 18.0f, 1.5f);
    dog.Ellipse(c + Vec2{70.0f, -20.0f}, 14.0f, 8.0f, 1.5f);
    const std::array<Vec2, 3> ear{c + Vec2{46.0f, -38.0f}, c + Vec2{52.0f, -56.0f},
                                  c + Vec2{60.0f, -40.0f}};
    dog.Polygon(ear, 1.0f);
    for (const float dx : {-36.0f, -20.0f, 24.0f, 38.0f}) {
        dog.Line(c + Vec2{dx, 10.0f}, c + Vec2{dx, 40.0f}, 8.0f);
    }
    dog.Curve(c + Vec2{-50.0f, -6.0f}, c + Vec2{-74.0f, -20.0f}, c + Vec2{-70.0f, -44.0f}, 7.0f,
              4.0f);
    pic.Fill(dog, Hex(0x0e0c0a));
    Coverage& lead = pic.Shape();
    lead.Curve(c + Vec2{50.0f, -14.0f}, c + Vec2{20.0f, -120.0f}, {leadHand, 860.0f}, 2.0f, 2.0f);
    pic.Fill(lead, Hex(0x5a1a14));
    Coverage& region = art.Mask().Shape();
    region.Rect(c.x - 90.0f, c.y - 70.0f, c.x + 100.0f, c.y + 50.0f);
    art.PaintRegion("dog", region);
}

// A baby carried on its mother's front, as babies are carried, so that its face looks back over
// her shoulder: a knitted cap, round cheeks, two dark eyes, a mitten gripping her coat. Returns
// the middle of the face.
Vec2 DrawBaby(Canvas& pic, const Person& mother) {
    const float h = kPersonH * mother.height;
    const Vec2 c = HeadOf(mother) + Vec2{0.11f * h, 0.05f * h};
    const float r = 0.05f * h;
    Coverage& face = pic.Shape();
    face.Ellipse(c, r, r * 1.05f, 1.5f);
    pic.Fill(face,
             Paint::Radial(c + Vec2{-r * 0.3f, -r * 0.2f}, r * 1.5f, Hex(0xe0bca8), Hex(0x8a6a5a)));
    Coverage& cap = pic.Shape();
    cap.Ellipse(c + Vec2{0.0f, -r * 0.55f}, r * 1.08f, r * 0.62f, 1.5f);
    cap.Circle(c + Vec2{0.0f, -r * 1.2f}, r * 0.3f, 1.5f);
    pic.Fill(cap, Paint(Hex(0xb0a4c0)).Textured(0.3f, {3.0f, 3.0f}, 3307u));
    Coverage& eyes = pic.Shape();
    for (const float side : {-1.0f, 1.0f}) {
        eyes.Circle(c + Vec2{side * r * 0.36f, r * 0.12f}, r * 0.12f, 1.0f);
    }
    eyes.Line(c + Vec2{-r * 0.18f, r * 0.6f}, c + Vec2{r * 0.18f, r * 0.6f}, 2.0f, 1.0f);
    pic.Fill(eyes, Hex(0x2a1a14, 0.85f));
    Coverage& mitten = pic.Shape();
    mitten.Ellipse(c + Vec2{-r * 1.1f, r * 1.05f}, r * 0.38f, r * 0.3f, 1.5f);
    pic.Fill(mitten, Hex(0xb0a4c0));
    return c;
}

}  // namespace

void TramStop(StageArt& art) {
    Canvas& pic = art.Picture();
    Random random = art.Rng().Fork(33u);
    const std::vector<Person> back = Row(random, 9, 40.0f, 124.0f, kFeetY - 180.0f, 0.78f);
    const std::vector<Person> middle = Row(random, 8, 90.0f, 128.0f, kFeetY - 95.0f, 0.88f);
    const std::vector<Person> front = Row(random, 7, 130.0f, 132.0f, kFeetY, 1.0f);
    DrawStreet(pic);
    DrawSign(art);
    // Each row further off stands in the shadow of the rows in front, away from the lamp's rim
    // light.
    const auto drawRow = [&](const std::vector<Person>& row, std::initializer_list<Look> looks,
                             float shadow) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            Head head = Head::Back;
            float side = 1.0f;
            for (const Look& look : looks) {
                if (look.index == i) {
                    head = look.head;
                    side = look.side;
                }
            }
            DrawPerson(pic, row[i], head, side);
        }
        Coverage& shade = pic.Shape();
        for (const Person& p : row) {
            PersonShape(shade, p);
        }
        pic.Fill(shade, Hex(0x000000, shadow));
    };
    // Besides the woman talking, a few at each row's ends have turned their heads aside to look
    // down the street.
    drawRow(back,
            {{kTurned, Head::Face, 1.0f}, {1, Head::Profile, 1.0f}, {7, Head::Profile, -1.0f}},
            0.34f);
    drawRow(middle, {{kTalking, Head::Profile, 1.0f}, {6, Head::Profile, -1.0f}}, 0.12f);
    drawRow(front, {{0, Head::Profile, 1.0f}, {kMother, Head::Profile, -1.0f}}, 0.0f);
    const Vec2 baby = DrawBaby(pic, front[kMother]);
    DrawDog(art, front[0].x + 50.0f);
    kit::Finish(pic, art.Seed(), Hex(0x4a5260), 0.05f, 0.2f, 0.85f);

    // The woman talking to her neighbour, turned only as far as a person can turn.
    Coverage& talking = art.Mask().Shape();
    talking.Ellipse(HeadOf(middle[kTalking]) + Vec2{10.0f, 0.0f}, 60.0f, 62.0f);
    art.PaintRegion("woman turned to her neighbour", talking);
    // The baby's face and the mitten below it.
    Coverage& carried = art.Mask().Shape();
    carried.Ellipse(baby + Vec2{-6.0f, 6.0f}, 60.0f, 62.0f);
    art.PaintRegion("baby looking back over its mother's shoulder", carried);

    // The face that looks back, with a finger's margin around it: the rest of that figure is
    // hidden behind the rows in front, whose own backs are not the answer.
    Coverage& answer = art.Mask().Shape();
    answer.Ellipse(HeadOf(back[kTurned]), 62.0f, 64.0f);
    art.PaintAnswer(answer);
}

}  // namespace content::scenes
