#pragma once

#include <string_view>

#include "tools/content/Coverage.h"
#include "tools/content/Random.h"

namespace content {

// Capital letters, digits and common punctuation drawn as thick strokes on a 4 x 6 grid, for
// lettering in pictures and captions. Unknown characters leave a gap the width of a letter.
class StrokeFont {
public:
    // Grid units from one letter's left edge to the next one's.
    static constexpr float kAdvance = 5.5f;
    static constexpr float kHeight = 6.0f;

    // Adds `text` with its top-left corner at `origin`, one grid unit being `unit` pixels and
    // strokes `stroke` pixels wide. With `jitter`, every stroke point moves by up to
    // `shake` units, for a scratched look.
    static void Draw(Coverage& shape, std::string_view text, Vec2 origin, float unit, float stroke,
                     Random* jitter = nullptr, float shake = 0.0f);
    // Width in pixels of `text` at the given unit.
    [[nodiscard]] static float Width(std::string_view text, float unit);
};

}  // namespace content
