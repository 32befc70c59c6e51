#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/content/Colour.h"
#include "tools/content/Coverage.h"
#include "tools/content/Paint.h"
#include "tools/content/Vec2.h"

namespace content {

// Drifting fog: fractal noise thresholded into banks, denser toward one end of the picture.
struct FogLayer {
    Colour colour;
    Vec2 cell{260.0f, 120.0f};   // noise cell size in pixels; wider than tall gives banks
    float densityTop = 0.0f;     // opacity at row 0
    float densityBottom = 0.5f;  // opacity at the last row
    float low = 0.3f;            // noise values below this give no fog
    float high = 0.85f;          // noise values above this give full density
    int octaves = 4;
    std::uint64_t seed = 0;
};

// An RGBA8 picture that shapes are drawn onto, with straight alpha.
class Canvas {
public:
    Canvas(int width, int height, Colour background);

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] const std::vector<Rgba8>& Pixels() const { return pixels_; }
    [[nodiscard]] Rgba8 At(int x, int y) const { return pixels_[Index(x, y)]; }
    void Set(int x, int y, Rgba8 c) { pixels_[Index(x, y)] = c; }

    // A cleared scratch shape of this canvas's size, for building one fill from several parts.
    Coverage& Shape();

    void Fill(const Coverage& shape, const Paint& paint, Blend blend = Blend::Normal);
    void FillAll(const Paint& paint, Blend blend = Blend::Normal);
    // Writes `colour` exactly wherever the shape covers at least half a pixel: hard edges and
    // no blending, as answer masks need.
    void Stamp(const Coverage& shape, Rgba8 colour);

    void FillRect(float x0, float y0, float x1, float y1, const Paint& paint,
                  Blend blend = Blend::Normal);
    void DrawLine(Vec2 a, Vec2 b, float width, const Paint& paint, Blend blend = Blend::Normal);

    // Draws another canvas with its top-left corner at (x, y), by its alpha times `opacity`;
    // parts outside this canvas are dropped. A scene seen through a window or in a mirror is
    // drawn on its own canvas and placed this way, which clips it to that canvas's size.
    void Blit(const Canvas& source, int x, int y, float opacity = 1.0f);
    // Multiplies alpha by the shape's coverage, clearing everything outside it.
    void KeepInside(const Coverage& shape);

    // Additive light with a smooth falloff to nothing at `radius`.
    void Glow(Vec2 centre, float radius, Colour colour, float intensity);
    void Fog(const FogLayer& fog);
    // Darkens toward the corners; `inner` is the normalised radius where darkening starts.
    void Vignette(float strength, float inner = 0.35f);

private:
    [[nodiscard]] std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    void BlendPixel(int x, int y, Colour c, float alpha, Blend blend);
    void Store(int x, int y, float r, float g, float b, float a);

    int width_;
    int height_;
    std::vector<Rgba8> pixels_;
    Coverage scratch_;
};

}  // namespace content
