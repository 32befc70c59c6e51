#pragma once

#include <algorithm>
#include <cstdint>

namespace content {

// A drawing colour: straight (not premultiplied) channels in 0..1.
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

// One stored pixel.
struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    friend bool operator==(Rgba8, Rgba8) = default;
};

// 0xRRGGBB as a colour.
constexpr Colour Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xffu) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xffu) / 255.0f,
            static_cast<float>(rgb & 0xffu) / 255.0f, alpha};
}

constexpr Colour WithAlpha(Colour c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// Scales the colour channels, keeping alpha.
constexpr Colour Shade(Colour c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

constexpr Colour Mix(Colour x, Colour y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

constexpr float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

constexpr float SmoothStep(float edge0, float edge1, float v) {
    const float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace content
