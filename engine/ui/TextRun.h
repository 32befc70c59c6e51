#pragma once

#include <optional>
#include <string>

#include "engine/core/MathTypes.h"

namespace engine {

// A stretch of text in one style, with its markup removed; or a line break.
struct TextRun {
    std::string text;  // UTF-8; empty for a line break
    bool lineBreak = false;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // empty: the text's own colour
    float size = 0.0f;           // above zero: an absolute size in pixels
    float sizeScale = 1.0f;      // otherwise this share of the text's size

    [[nodiscard]] float SizeAt(float baseSize) const {
        return size > 0.0f ? size : baseSize * sizeScale;
    }
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace engine
