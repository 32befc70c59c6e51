#include "tools/content/Canvas.h"

#include <algorithm>
#include <cmath>

#include "tools/content/Random.h"
#include "tools/content/ValueNoise.h"

namespace content {
namespace {

float ToFloat(std::uint8_t v) {
    return static_cast<float>(v) * (1.0f / 255.0f);
}

std::uint8_t Quantise(float v) {
    // Rounds to nearest; the clamp keeps the sum within 0.5 .. 255.5.
    return static_cast<std::uint8_t>(static_cast<int>(Clamp01(v) * 255.0f + 0.5f));
}

// Evaluates a paint at one point.
class PaintSampler {
public:
    explicit PaintSampler(const Paint& paint) : paint_(paint), noise_(paint.textureSeed) {
        const Vec2 d = paint.end - paint.start;
        const float len2 = Dot(d, d);
        axis_ = len2 > 0.0f ? d * (1.0f / len2) : Vec2{};
    }

    [[nodiscard]] Colour At(Vec2 p) const {
        Colour c = paint_.from;
        switch (paint_.kind) {
            case Paint::Kind::Solid:
                break;
            case Paint::Kind::Linear:
                c = Mix(paint_.from, paint_.to, Clamp01(Dot(p - paint_.start, axis_)));
                break;
            case Paint::Kind::Radial:
                c = Mix(paint_.from, paint_.to,
                        Clamp01(Length(p - paint_.start) / std::max(paint_.radius, 0.001f)));
                break;
        }
        if (paint_.textureAmount != 0.0f) {
            const float n =
                noise_.Fbm(p.x / paint_.textureCell.x, p.y / paint_.textureCell.y, 2) - 0.5f;
            c = Shade(c, 1.0f + 2.0f * paint_.textureAmount * n);
        }
        c.a *= paint_.opacity;
        return c;
    }

private:
    const Paint& paint_;
    ValueNoise noise_;
    Vec2 axis_;
};

}  // namespace

Canvas::Canvas(int width, int height, Colour background)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
      scratch_(width, height) {
    const Rgba8 fill{Quantise(background.r), Quantise(background.g), Quantise(background.b),
                     Quantise(background.a)};
    std::fill(pixels_.begin(), pixels_.end(), fill);
}

Coverage& Canvas::Shape() {
    scratch_.Clear();
    return scratch_;
}

void Canvas::Store(int x, int y, float r, float g, float b, float a) {
    pixels_[Index(x, y)] = {Quantise(r), Quantise(g), Quantise(b), Quantise(a)};
}

void Canvas::BlendPixel(int x, int y, Colour c, float alpha, Blend blend) {
    if (alpha <= 0.0f) {
        return;
    }
    alpha = std::min(alpha, 1.0f);
    const Rgba8 d = pixels_[Index(x, y)];
    const float dr = ToFloat(d.r);
    const float dg = ToFloat(d.g);
    const float db = ToFloat(d.b);
    const float da = ToFloat(d.a);
    switch (blend) {
        case Blend::Normal: {
            if (d.a == 255) {
                Store(x, y, dr + (c.r - dr) * alpha, dg + (c.g - dg) * alpha,
                      db + (c.b - db) * alpha, 1.0f);
                break;
            }
            const float outA = alpha + da * (1.0f - alpha);
            const float keep = da * (1.0f - alpha);
            const float inverse = outA > 0.0f ? 1.0f / outA : 0.0f;
            Store(x, y, (c.r * alpha + dr * keep) * inverse, (c.g * alpha + dg * keep) * inverse,
                  (c.b * alpha + db * keep) * inverse, outA);
            break;
        }
        case Blend::Add:
            Store(x, y, dr + c.r * alpha, dg + c.g * alpha, db + c.b * alpha, std::max(da, alpha));
            break;
        case Blend::Multiply:
            Store(x, y, dr * (1.0f - alpha + c.r * alpha), dg * (1.0f - alpha + c.g * alpha),
                  db * (1.0f - alpha + c.b * alpha), da);
            break;
        case Blend::Screen:
            Store(x, y, 1.0f - (1.0f - dr) * (1.0f - c.r * alpha),
                  1.0f - (1.0f - dg) * (1.0f - c.g * alpha),
                  1.0f - (1.0f - db) * (1.0f - c.b * alpha), std::max(da, alpha));
            break;
    }
}

void Canvas::Fill(const Coverage& shape, const Paint& paint, Blend blend) {
    const PaintSampler sampler(paint);
    const PixelBox& box = shape.Bounds();
    for (int y = box.y0; y < box.y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = box.x0; x < box.x1; ++x) {
            const float cover = shape.At(x, y);
            if (cover <= 0.0f) {
                continue;
            }
            const Colour c = sampler.At({static_cast<float>(x) + 0.5f, py});
            BlendPixel(x, y, c, c.a * cover, blend);
        }
    }
}

void Canvas::FillAll(const Paint& paint, Blend blend) {
    const PaintSampler sampler(paint);
    for (int y = 0; y < height_; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = 0; x < width_; ++x) {
            const Colour c = sampler.At({static_cast<float>(x) + 0.5f, py});
            BlendPixel(x, y, c, c.a, blend);
        }
    }
}

void Canvas::Stamp(const Coverage& shape, Rgba8 colour) {
    const PixelBox& box = shape.Bounds();
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            if (shape.At(x, y) >= 0.5f) {
                pixels_[Index(x, y)] = colour;
            }
        }
    }
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, const Paint& paint, Blend blend) {
    Coverage& s = Shape();
    s.Rect(x0, y0, x1, y1);
    Fill(s, paint, blend);
}

void Canvas::DrawLine(Vec2 a, Vec2 b, float width, const Paint& paint, Blend blend) {
    Coverage& s = Shape();
    s.Line(a, b, width);
    Fill(s, paint, blend);
}

void Canvas::Blit(const Canvas& source, int x, int y, float opacity) {
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(width_, x + source.width_);
    const int y1 = std::min(height_, y + source.height_);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const Rgba8 s = source.At(px - x, py - y);
            BlendPixel(px, py, {ToFloat(s.r), ToFloat(s.g), ToFloat(s.b), 1.0f},
                       ToFloat(s.a) * opacity, Blend::Normal);
        }
    }
}

void Canvas::KeepInside(const Coverage& shape) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Rgba8& p = pixels_[Index(x, y)];
            p.a = Quantise(ToFloat(p.a) * shape.At(x, y));
        }
    }
}

void Canvas::Glow(Vec2 centre, float radius, Colour colour, float intensity) {
    const int x0 = std::max(0, static_cast<int>(centre.x - radius));
    const int y0 = std::max(0, static_cast<int>(centre.y - radius));
    const int x1 = std::min(width_, static_cast<int>(centre.x + radius) + 1);
    const int y1 = std::min(height_, static_cast<int>(centre.y + radius) + 1);
    const float inverse = 1.0f / radius;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float d =
                Length(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - centre);
            const float t = 1.0f - d * inverse;
            if (t <= 0.0f) {
                continue;
            }
            BlendPixel(x, y, colour, intensity * t * t, Blend::Add);
        }
    }
}

void Canvas::Fog(const FogLayer& fog) {
    // Fog is smooth, so the noise is sampled every few pixels and interpolated between.
    constexpr int kStep = 4;
    const ValueNoise noise(fog.seed);
    const int gw = width_ / kStep + 2;
    const int gh = height_ / kStep + 2;
    std::vector<float> grid(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh));
    for (int gy = 0; gy < gh; ++gy) {
        const float y = static_cast<float>(gy * kStep);
        const float density = fog.densityTop + (fog.densityBottom - fog.densityTop) *
                                                   Clamp01(y / static_cast<float>(height_));
        for (int gx = 0; gx < gw; ++gx) {
            const float x = static_cast<float>(gx * kStep);
            const float n = noise.Fbm(x / fog.cell.x, y / fog.cell.y, fog.octaves);
            grid[static_cast<std::size_t>(gy) * static_cast<std::size_t>(gw) +
                 static_cast<std::size_t>(gx)] = density * SmoothStep(fog.low, fog.high, n);
        }
    }
    constexpr float kInverse = 1.0f / kStep;
    for (int y = 0; y < height_; ++y) {
        const int gy = y / kStep;
        const float ty = static_cast<float>(y % kStep) * kInverse;
        const float* row0 = &grid[static_cast<std::size_t>(gy) * static_cast<std::size_t>(gw)];
        const float* row1 = row0 + gw;
        for (int x = 0; x < width_; ++x) {
            const int gx = x / kStep;
            const float tx = static_cast<float>(x % kStep) * kInverse;
            const float top = row0[gx] + (row0[gx + 1] - row0[gx]) * tx;
            const float bottom = row1[gx] + (row1[gx + 1] - row1[gx]) * tx;
            BlendPixel(x, y, fog.colour, fog.colour.a * (top + (bottom - top) * ty), Blend::Normal);
        }
    }
}

void Canvas::Vignette(float strength, float inner) {
    const float cx = static_cast<float>(width_) * 0.5f;
    const float cy = static_cast<float>(height_) * 0.5f;
    for (int y = 0; y < height_; ++y) {
        const float dy = (static_cast<float>(y) + 0.5f - cy) / cy;
        for (int x = 0; x < width_; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / cx;
            const float r = std::sqrt(dx * dx + dy * dy) * 0.70710678f;
            const float k = 1.0f - strength * SmoothStep(inner, 1.0f, r);
            const Rgba8 p = pixels_[Index(x, y)];
            Store(x, y, ToFloat(p.r) * k, ToFloat(p.g) * k, ToFloat(p.b) * k, ToFloat(p.a));
        }
    }
}

}  // namespace content
