#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <string>

#include "tools/content/Canvas.h"
#include "tools/content/StageArt.h"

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
    std::size_t strayPixels = 0;  // pixels of none of the allowed colours
    // Pixels of each known colour: the background, the answer, then each region in order.
    std::vector<std::size_t> colourCounts;
};

// Inspects a mask the way the game searches it, so that content can be checked before it ships.
class MaskInspector {
public:
    // The smallest answer region that is comfortable to tap on a phone.
    static constexpr int kMinAnswerSide = 120;

    // Known colours are the background, the answer and the regions' colours.
    [[nodiscard]] static MaskReport Inspect(const Canvas& mask,
                                            std::span<const MaskRegion> regions);
    // Empty when the mask keeps every rule, else what is wrong with it.
    [[nodiscard]] static std::string Problem(const MaskReport& report,
                                             std::span<const MaskRegion> regions);
};

}  // namespace content
