#include "tools/content/Coverage.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace content {
namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b, float* along) {
    const Vec2 ab = b - a;
    const float len2 = Dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    *along = t;
    return Length(p - (a + ab * t));
}

}  // namespace

Coverage::Coverage(int width, int height)
    : width_(width),
      height_(height),
      values_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f) {}

void Coverage::Clear() {
    for (int y = bounds_.y0; y < bounds_.y1; ++y) {
        std::fill_n(&Value(bounds_.x0, y), bounds_.x1 - bounds_.x0, 0.0f);
    }
    bounds_ = {};
    mode_ = Mode::Add;
}

template <class Distance>
void Coverage::Raster(float x0, float y0, float x1, float y1, float feather, Distance distance) {
    feather = std::max(feather, 1.0f);
    const float pad = feather + 1.0f;
    const int bx0 = std::max(0, static_cast<int>(std::floor(x0 - pad)));
    const int by0 = std::max(0, static_cast<int>(std::floor(y0 - pad)));
    const int bx1 = std::min(width_, static_cast<int>(std::ceil(x1 + pad)));
    const int by1 = std::min(height_, static_cast<int>(std::ceil(y1 + pad)));
    if (bx1 <= bx0 || by1 <= by0) {
        return;
    }
    const float inverse = 1.0f / feather;
    for (int y = by0; y < by1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        float* row = &Value(0, y);
        for (int x = bx0; x < bx1; ++x) {
            const float d = distance(Vec2{static_cast<float>(x) + 0.5f, py});
            const float c = std::clamp(0.5f - d * inverse, 0.0f, 1.0f);
            if (mode_ == Mode::Add) {
                row[x] = std::max(row[x], c);
            } else {
                row[x] *= 1.0f - c;
            }
        }
    }
    if (mode_ == Mode::Add) {
        if (bounds_.Empty()) {
            bounds_ = {bx0, by0, bx1, by1};
        } else {
            bounds_ = {std::min(bounds_.x0, bx0), std::min(bounds_.y0, by0),
                       std::max(bounds_.x1, bx1), std::max(bounds_.y1, by1)};
        }
    }
}

void Coverage::Rect(float x0, float y0, float x1, float y1, float feather) {
    RoundRect(x0, y0, x1, y1, 0.0f, feather);
}

void Coverage::RoundRect(float x0, float y0, float x1, float y1, float radius, float feather) {
    const Vec2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    const Vec2 half{(x1 - x0) * 0.5f, (y1 - y0) * 0.5f};
    radius = std::min({radius, half.x, half.y});
    Raster(x0, y0, x1, y1, feather, [=](Vec2 p) {
        const float qx = std::abs(p.x - centre.x) - half.x + radius;
        const float qy = std::abs(p.y - centre.y) - half.y + radius;
        const float outside = Length(Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)});
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    });
}

void Coverage::Ellipse(Vec2 centre, float rx, float ry, float feather, float angle) {
    rx = std::max(rx, 0.01f);
    ry = std::max(ry, 0.01f);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float extent = std::max(rx, ry);
    Raster(centre.x - extent, centre.y - extent, centre.x + extent, centre.y + extent, feather,
           [=](Vec2 p) {
               const Vec2 d = p - centre;
               const Vec2 q{d.x * c + d.y * s, -d.x * s + d.y * c};
               const float k = Length(Vec2{q.x / rx, q.y / ry});
               const float g = Length(Vec2{q.x / (rx * rx), q.y / (ry * ry)});
               if (g <= 0.0f) {
                   return -std::min(rx, ry);
               }
               // First-order distance to the ellipse: the implicit value over its gradient.
               return (k - 1.0f) * k / g;
           });
}

void Coverage::Ring(Vec2 centre, float r, float width, float feather) {
    const float half = width * 0.5f;
    Raster(centre.x - r - half, centre.y - r - half, centre.x + r + half, centre.y + r + half,
           feather, [=](Vec2 p) { return std::abs(Length(p - centre) - r) - half; });
}

void Coverage::Polygon(std::span<const Vec2> points, float feather) {
    if (points.size() < 3) {
        return;
    }
    float x0 = points[0].x;
    float y0 = points[0].y;
    float x1 = x0;
    float y1 = y0;
    for (const Vec2 p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Raster(x0, y0, x1, y1, feather, [points](Vec2 p) {
        float best = Dot(p - points[0], p - points[0]);
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 e = points[j] - points[i];
            const Vec2 w = p - points[i];
            const float len2 = Dot(e, e);
            const float t = len2 > 0.0f ? std::clamp(Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
            const Vec2 b = w - e * t;
            best = std::min(best, Dot(b, b));
            // Even-odd crossing test on a ray toward +x.
            if ((points[i].y > p.y) != (points[j].y > p.y)) {
                const float cross =
                    points[i].x + (p.y - points[i].y) * e.x / (points[j].y - points[i].y);
                if (p.x < cross) {
                    inside = !inside;
                }
            }
        }
        const float d = std::sqrt(best);
        return inside ? -d : d;
    });
}

void Coverage::Line(Vec2 a, Vec2 b, float width, float feather) {
    Taper(a, b, width, width, feather);
}

void Coverage::Taper(Vec2 a, Vec2 b, float w0, float w1, float feather) {
    const float h0 = w0 * 0.5f;
    const float h1 = w1 * 0.5f;
    const float pad = std::max(h0, h1);
    Raster(std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad, std::max(a.x, b.x) + pad,
           std::max(a.y, b.y) + pad, feather, [=](Vec2 p) {
               float t = 0.0f;
               const float d = SegmentDistance(p, a, b, &t);
               return d - (h0 + (h1 - h0) * t);
           });
}

void Coverage::Polyline(std::span<const Vec2> points, float width, float feather) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        Line(points[i - 1], points[i], width, feather);
    }
}

void Coverage::Curve(Vec2 p0, Vec2 control, Vec2 p1, float w0, float w1, float feather) {
    const float length = Length(control - p0) + Length(p1 - control);
    const int steps = std::clamp(static_cast<int>(length / 8.0f), 2, 64);
    Vec2 previous = p0;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float u = 1.0f - t;
        const Vec2 point = p0 * (u * u) + control * (2.0f * u * t) + p1 * (t * t);
        const float t0 = static_cast<float>(i - 1) / static_cast<float>(steps);
        Taper(previous, point, w0 + (w1 - w0) * t0, w0 + (w1 - w0) * t, feather);
        previous = point;
    }
}

template <class LineFn>
void Coverage::RowsThenColumns(LineFn& line) {
    const int w = bounds_.x1 - bounds_.x0;
    const int h = bounds_.y1 - bounds_.y0;
    for (int y = bounds_.y0; y < bounds_.y1; ++y) {
        line(
            w, [&](int i) { return Value(bounds_.x0 + i, y); },
            [&](int i, float v) { Value(bounds_.x0 + i, y) = v; });
    }
    for (int x = bounds_.x0; x < bounds_.x1; ++x) {
        line(
            h, [&](int i) { return Value(x, bounds_.y0 + i); },
            [&](int i, float v) { Value(x, bounds_.y0 + i) = v; });
    }
}

void Coverage::Blur(int radius) {
    if (radius <= 0 || bounds_.Empty()) {
        return;
    }
    const int reach = 2 * radius;
    bounds_ = {std::max(0, bounds_.x0 - reach), std::max(0, bounds_.y0 - reach),
               std::min(width_, bounds_.x1 + reach), std::min(height_, bounds_.y1 + reach)};
    const int w = bounds_.x1 - bounds_.x0;
    const int h = bounds_.y1 - bounds_.y0;
    std::vector<float> line(static_cast<std::size_t>(std::max(w, h)));
    const float inverse = 1.0f / static_cast<float>(2 * radius + 1);
    auto blurLine = [&](int count, auto&& get, auto&& set) {
        // Running sum over a window of 2r+1, with zero beyond the ends.
        float sum = 0.0f;
        for (int i = 0; i < std::min(radius, count); ++i) {
            sum += get(i);
        }
        for (int i = 0; i < count; ++i) {
            if (i + radius < count) {
                sum += get(i + radius);
            }
            if (i - radius - 1 >= 0) {
                sum -= get(i - radius - 1);
            }
            line[static_cast<std::size_t>(i)] = sum * inverse;
        }
        for (int i = 0; i < count; ++i) {
            set(i, std::clamp(line[static_cast<std::size_t>(i)], 0.0f, 1.0f));
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        RowsThenColumns(blurLine);
    }
}

void Coverage::Grow(int radius) {
    if (radius <= 0 || bounds_.Empty()) {
        return;
    }
    bounds_ = {std::max(0, bounds_.x0 - radius), std::max(0, bounds_.y0 - radius),
               std::min(width_, bounds_.x1 + radius), std::min(height_, bounds_.y1 + radius)};
    const int w = bounds_.x1 - bounds_.x0;
    const int h = bounds_.y1 - bounds_.y0;
    std::vector<float> line(static_cast<std::size_t>(std::max(w, h)));
    auto growLine = [&](int count, auto&& get, auto&& set) {
        for (int i = 0; i < count; ++i) {
            float m = 0.0f;
            for (int j = std::max(0, i - radius); j <= std::min(count - 1, i + radius); ++j) {
                m = std::max(m, get(j));
            }
            line[static_cast<std::size_t>(i)] = m;
        }
        for (int i = 0; i < count; ++i) {
            set(i, line[static_cast<std::size_t>(i)]);
        }
    };
    RowsThenColumns(growLine);
}

void Coverage::Intersect(const Coverage& other) {
    // Canvas::Shape hands out one scratch shape; intersecting it with itself is a mistake.
    assert(&other != this && other.width_ == width_ && other.height_ == height_);
    for (int y = bounds_.y0; y < bounds_.y1; ++y) {
        for (int x = bounds_.x0; x < bounds_.x1; ++x) {
            Value(x, y) *= other.At(x, y);
        }
    }
}

}  // namespace content
