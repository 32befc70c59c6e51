#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Measures text for layout and automatic sizing. The backend that draws text installs one that
// knows its fonts; until then an approximate one serves (headless runs, tests).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The advance width in pixels of a UTF-8 run with no line breaks, drawn at `size` pixels.
    [[nodiscard]] virtual float MeasureWidth(std::string_view utf8, float size,
                                             bool bold) const = 0;
    // Changes whenever the same text may measure differently than before (a font was added), so
    // that layouts made earlier are made again.
    [[nodiscard]] virtual std::uint64_t revision() const { return 0; }

    // The installed measurer, or the approximate one when none is installed.
    [[nodiscard]] static const TextMeasurer& Current();
    // Installs a measurer that outlives its use; null goes back to the approximate one.
    static void SetCurrent(const TextMeasurer* measurer);
};

}  // namespace engine
