#pragma once

#include <cstdint>

#include "tools/content/Colour.h"
#include "tools/content/Vec2.h"

namespace content {

enum class Blend { Normal, Add, Multiply, Screen };

// What a shape is filled with: a flat colour or a gradient, optionally modulated by value
// noise (a surface texture such as plaster, wood grain or stone).
struct Paint {
    enum class Kind { Solid, Linear, Radial };

    Kind kind = Kind::Solid;
    Colour from;
    Colour to;
    Vec2 start;           // linear: where `from` lies; radial: the centre
    Vec2 end;             // linear: where `to` lies
    float radius = 1.0f;  // radial: where `to` is reached
    float opacity = 1.0f;
    float textureAmount = 0.0f;    // brightness swing of the noise, 0 = none
    Vec2 textureCell{1.0f, 1.0f};  // noise cell size in pixels (x, y)
    std::uint32_t textureSeed = 0;

    Paint() = default;
    // A flat colour converts to a paint, so that drawing calls take either.
    Paint(Colour c) : from(c), to(c) {}  // NOLINT(google-explicit-constructor)

    static Paint Solid(Colour c) { return Paint(c); }
    static Paint Linear(Vec2 a, Colour ca, Vec2 b, Colour cb) {
        Paint p;
        p.kind = Kind::Linear;
        p.from = ca;
        p.to = cb;
        p.start = a;
        p.end = b;
        return p;
    }
    static Paint Vertical(float y0, Colour c0, float y1, Colour c1) {
        return Linear({0.0f, y0}, c0, {0.0f, y1}, c1);
    }
    static Paint Radial(Vec2 centre, float r, Colour inner, Colour outer) {
        Paint p;
        p.kind = Kind::Radial;
        p.from = inner;
        p.to = outer;
        p.start = centre;
        p.radius = r;
        return p;
    }
    Paint& Textured(float amount, Vec2 cell, std::uint32_t seed) {
        textureAmount = amount;
        textureCell = cell;
        textureSeed = seed;
        return *this;
    }
    Paint& Opacity(float k) {
        opacity = k;
        return *this;
    }
};

}  // namespace content
