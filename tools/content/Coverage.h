#pragma once

#include <span>
#include <vector>

#include "tools/content/Vec2.h"

namespace content {

// An integer pixel box, x0/y0 included and x1/y1 excluded.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    [[nodiscard]] bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// A shape as a per-pixel coverage in 0..1, built from primitives by union (or cut out of).
// Edges are anti-aliased over `feather` pixels; a large feather gives a soft edge, which is
// how soft shadows and glows are drawn. The box of touched pixels is tracked so that clearing
// and filling only visit that box.
class Coverage {
public:
    enum class Mode { Add, Cut };

    Coverage(int width, int height);

    void Clear();
    // Add unites new shapes with the coverage; Cut removes them from it.
    void SetMode(Mode mode) { mode_ = mode; }

    void Rect(float x0, float y0, float x1, float y1, float feather = 1.0f);
    void RoundRect(float x0, float y0, float x1, float y1, float radius, float feather = 1.0f);
    // An ellipse with radii rx, ry, turned by `angle` radians (clockwise on screen).
    void Ellipse(Vec2 centre, float rx, float ry, float feather = 1.0f, float angle = 0.0f);
    void Circle(Vec2 centre, float r, float feather = 1.0f) { Ellipse(centre, r, r, feather); }
    void Ring(Vec2 centre, float r, float width, float feather = 1.0f);
    void Polygon(std::span<const Vec2> points, float feather = 1.0f);
    // A segment with round ends.
    void Line(Vec2 a, Vec2 b, float width, float feather = 1.0f);
    // A segment whose width runs from w0 at a to w1 at b.
    void Taper(Vec2 a, Vec2 b, float w0, float w1, float feather = 1.0f);
    void Polyline(std::span<const Vec2> points, float width, float feather = 1.0f);
    // A quadratic curve from p0 to p1 bent toward `control`, tapering from w0 to w1.
    void Curve(Vec2 p0, Vec2 control, Vec2 p1, float w0, float w1, float feather = 1.0f);

    // Softens the coverage with two box-blur passes of the given radius.
    void Blur(int radius);
    // Spreads the coverage outward by `radius` pixels (a square window's maximum), for a margin
    // around a shape, as an answer region needs for a finger that lands near the edge.
    void Grow(int radius);
    // Keeps only what the other shape (of the same size) also covers.
    void Intersect(const Coverage& other);

    [[nodiscard]] float At(int x, int y) const {
        return values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    }
    [[nodiscard]] const PixelBox& Bounds() const { return bounds_; }
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }

private:
    // Calls line(count, get, set) on every row of the touched box, then on every column.
    template <class LineFn>
    void RowsThenColumns(LineFn& line);
    template <class Distance>
    void Raster(float x0, float y0, float x1, float y1, float feather, Distance distance);
    float& Value(int x, int y) {
        return values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    }

    int width_;
    int height_;
    std::vector<float> values_;
    PixelBox bounds_;
    Mode mode_ = Mode::Add;
};

}  // namespace content
