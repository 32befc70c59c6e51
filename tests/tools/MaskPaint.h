#pragma once

#include "tools/content/Canvas.h"

// What the tests of the mask tools paint with.
namespace content {

inline constexpr Rgba8 kRed{200, 30, 30, 255};
inline constexpr Rgba8 kGreen{30, 160, 60, 255};

// Paints x0..x1, y0..y1 (both ends included) in the game's pixel space: y from the bottom row,
// as the game reads a mask.
inline void Block(Canvas& mask, int x0, int y0, int x1, int y1, Rgba8 colour) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            mask.Set(x, mask.Height() - 1 - y, colour);
        }
    }
}

}  // namespace content
