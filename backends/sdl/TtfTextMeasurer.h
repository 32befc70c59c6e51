#pragma once

#include <string>
#include <vector>

#include "backends/sdl/FontChain.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

// Measures text with the fonts it is drawn with, so that wrapping and automatic sizing agree
// with what appears on screen. Runs are measured at one reference size and scaled: the fonts are
// hinted lightly, so advances grow in proportion to the size. Without fonts it falls back to
// the approximate widths.
class TtfTextMeasurer final : public TextMeasurer {
public:
    static constexpr int kReferenceSize = 64;

    explicit TtfTextMeasurer(FontChain& fonts) : fonts_(fonts) {}

    [[nodiscard]] float MeasureWidth(std::string_view utf8, float size, bool bold) const override;
    [[nodiscard]] std::uint64_t revision() const override { return fonts_.revision(); }

private:
    FontChain& fonts_;
    // Scratch for splitting runs by face; measuring happens only when a layout is rebuilt.
    mutable std::string text_;
    mutable std::vector<FontSegment> segments_;
};

}  // namespace engine
