#pragma once

#include <string_view>

#include "tools/content/Canvas.h"

namespace content {

// A review picture of one stage, for checking by eye that the answer region covers what the
// clear script talks about and nothing innocent: the picture at half size with the answer's
// outline over it, beside the mask at the same size with the same outline, and a caption
// under both.
class AnswerSheet {
public:
    static constexpr Rgba8 kOutline{40, 255, 90, 255};
    static constexpr Rgba8 kHalo{0, 0, 0, 255};

    // `picture` and `mask` have one size (rows from the top); the caption is drawn in capitals.
    [[nodiscard]] static Canvas Draw(const Canvas& picture, const Canvas& mask,
                                     std::string_view caption);
};

}  // namespace content
