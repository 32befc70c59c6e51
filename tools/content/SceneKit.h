#pragma once

#include <cstdint>

#include "tools/content/Canvas.h"
#include "tools/content/Coverage.h"
#include "tools/content/Random.h"

namespace content {

// Props and finishing passes that several stage scenes share.
namespace kit {

// A box-shaped room seen from its open end: the open end fills the picture and the room
// recedes toward the vanishing point. At(x, up, z) is the point across the room at x (0 =
// left wall, 1 = right wall), at height up (0 = floor, 1 = ceiling) and depth z (1 = the
// picture's edge; larger is farther).
struct RoomView {
    Vec2 vanish;
    float width = 1080.0f;
    float height = 1920.0f;

    [[nodiscard]] Vec2 At(float x, float up, float z) const {
        const Vec2 near{x * width, height - up * height};
        return vanish + (near - vanish) * (1.0f / z);
    }
};

// Adds the quadrilateral a-b-c-d.
void Quad(Coverage& shape, Vec2 a, Vec2 b, Vec2 c, Vec2 d, float feather = 1.0f);

// Shape builders: they add to a coverage, so the caller picks the paint (a silhouette, a
// cast shadow, a glow).
// A standing human outline; `lean` shifts the head sideways by that fraction of the height,
// `width` scales it across (a shadow on a wall seen at a slant is narrower).
void Figure(Coverage& shape, Vec2 feet, float height, float lean = 0.0f, float width = 1.0f);
// A hand from the wrist, fingers pointing along `angle` (radians, 0 = +x, screen rotation).
void Hand(Coverage& shape, Vec2 wrist, float angle, float size, float spread = 1.0f);
// A bare tree: trunk from `base` up to `height`, with forking branches.
void Tree(Coverage& shape, Random& random, Vec2 base, float height, float trunkWidth);
void Branch(Coverage& shape, Random& random, Vec2 from, float angle, float length, float width,
            int depth);

// Drawn props.
void Moon(Canvas& canvas, Vec2 centre, float radius, std::uint32_t seed);
void Stars(Canvas& canvas, Random& random, int count, float x0, float y0, float x1, float y1);
// A pale face, eyes as dark hollows; opacity below 1 lets it sink into what lies behind.
void Face(Canvas& canvas, Vec2 centre, float height, Colour skin, float opacity);
// Two small glowing eyes with a halo.
void Eyes(Canvas& canvas, Vec2 centre, float spacing, float size, Colour colour);
// A candle on a holder with its flame and warm light.
void Candle(Canvas& canvas, Vec2 base, float height, float light);
// A plastered wall surface in a rectangle, darker toward the top.
void Plaster(Canvas& canvas, float x0, float y0, float x1, float y1, Colour colour,
             std::uint32_t seed);
// Horizontal floorboards between two rows, the gaps between them darker.
void Floorboards(Canvas& canvas, float y0, float y1, Colour colour, std::uint32_t seed);

// Fog and vignette, the common ending of every picture.
void Finish(Canvas& canvas, std::uint64_t seed, Colour fog, float fogTop, float fogBottom,
            float vignette);

}  // namespace kit
}  // namespace content
