#include "backends/sdl/TtfTextMeasurer.h"

#include <SDL_ttf.h>

#include "engine/ui/ApproximateTextMeasurer.h"

namespace engine {

float TtfTextMeasurer::MeasureWidth(std::string_view utf8, float size, bool bold) const {
    if (fonts_.empty()) {
        static const ApproximateTextMeasurer approximate;
        return approximate.MeasureWidth(utf8, size, bold);
    }
    fonts_.Split(utf8, text_, segments_);
    int total = 0;
    for (const FontSegment& segment : segments_) {
        TTF_Font* font = fonts_.Font(segment.face, kReferenceSize, bold, false);
        int w = 0;
        int h = 0;
        if (font != nullptr && TTF_SizeUTF8(font, text_.data() + segment.begin, &w, &h) == 0) {
            total += w;
        }
    }
    return static_cast<float>(total) * size / static_cast<float>(kReferenceSize);
}

}  // namespace engine
