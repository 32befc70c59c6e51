#pragma once

#include "engine/ui/TextMeasurer.h"

namespace engine {

// Widths without a font: a Latin code point is about 0.55 em, a Hangul, CJK or kana one a
// full em. Close enough to size text sensibly when no font is loaded.
class ApproximateTextMeasurer final : public TextMeasurer {
public:
    static constexpr float kNarrow = 0.55f;
    static constexpr float kWide = 1.0f;

    [[nodiscard]] float MeasureWidth(std::string_view utf8, float size, bool bold) const override;
};

}  // namespace engine
