#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/MathTypes.h"

namespace game {

// A read-only view of a mask's RGBA8 pixels in the game's pixel space: (0, 0) is the bottom-left
// pixel. The bytes may be stored bottom row first (as a texture holds them) or top row first
// (as an image file and the content tools hold them); the view walks either the same way.
class MaskPixels {
public:
    [[nodiscard]] static MaskPixels BottomRowFirst(const std::uint8_t* rgba, std::int32_t width,
                                                   std::int32_t height);
    [[nodiscard]] static MaskPixels TopRowFirst(const std::uint8_t* rgba, std::int32_t width,
                                                std::int32_t height);

    [[nodiscard]] std::int32_t width() const { return width_; }
    [[nodiscard]] std::int32_t height() const { return height_; }
    [[nodiscard]] bool Contains(engine::Vector2Int p) const {
        return p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_;
    }
    // Opaque black: the colour of the answer region. Only for a pixel the mask contains.
    [[nodiscard]] bool IsBlack(engine::Vector2Int p) const;

private:
    MaskPixels(const std::uint8_t* bottomRow, std::ptrdiff_t rowStride, std::int32_t width,
               std::int32_t height);

    const std::uint8_t* bottomRow_ = nullptr;
    std::ptrdiff_t rowStride_ = 0;  // bytes from row y to row y + 1; negative when top first
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};

// How the game locates the answer region of a stage mask. The stage picture, the content
// checker and the tools that draw and inspect masks all call this one search, so that what the
// checker accepts is what the game finds.
//
// A seed is taken from a grid of kGridStep pixels: the last black grid pixel, rows from the
// bottom up and each row left to right, or (0, 0) when no grid pixel is black. From the seed
// four rays run right, down, left and up to the first position past the black run (outside
// the mask or on a pixel that is not black); the answer pixel is the average of their ends,
// each sum divided by 4 with truncation toward zero.
class AnswerSearch {
public:
    static constexpr std::int32_t kGridStep = 50;

    struct Trace {
        engine::Vector2Int seed;
        // Black grid pixels seen; the seed is (0, 0) without one.
        std::int32_t blackGridPixels = 0;
        // Where the rays right, down, left and up stopped.
        std::array<engine::Vector2Int, 4> rayEnds{};
        engine::Vector2Int answer;
    };

    [[nodiscard]] static Trace Run(const MaskPixels& mask);
    [[nodiscard]] static engine::Vector2Int FindAnswerPixel(const MaskPixels& mask) {
        return Run(mask).answer;
    }
    // A pixel that the seed search tests.
    [[nodiscard]] static bool IsGridPixel(engine::Vector2Int p) {
        return p.x % kGridStep == 0 && p.y % kGridStep == 0;
    }
};

}  // namespace game
