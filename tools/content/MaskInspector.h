#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "tools/content/Canvas.h"

namespace content {

// What a mask holds, in the game's pixel space: x from the left column, y from the bottom row.
struct MaskReport {
    std::size_t answerPixels = 0;  // opaque black pixels
    PixelBox answerBox;            // their bounding box, x1/y1 excluded
    int answerGridPixels = 0;      // black pixels whose x and y are multiples of the grid step
    int seedX = 0;                 // the last black grid pixel, bottom row first
    int seedY = 0;
    int locatedX = 0;  // where the game's answer search ends: the seed averaged with its rays
    int locatedY = 0;
    bool locatedOnAnswer = false;
    std::size_t strayPixels = 0;            // pixels of none of the allowed colours
    std::vector<std::size_t> colourCounts;  // pixels of each allowed colour, in the given order
};

// Inspects a mask the way the game searches it, so that content can be checked before it ships.
class MaskInspector {
public:
    [[nodiscard]] static MaskReport Inspect(const Canvas& mask, std::span<const Rgba8> allowed);
};

}  // namespace content
