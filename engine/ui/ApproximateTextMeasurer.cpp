#include "engine/ui/ApproximateTextMeasurer.h"

#include "engine/ui/Utf8.h"

namespace engine {

float ApproximateTextMeasurer::MeasureWidth(std::string_view utf8, float size,
                                            bool /*bold*/) const {
    float ems = 0.0f;
    for (std::size_t i = 0; i < utf8.size();) {
        ems += Utf8::IsWide(Utf8::Next(utf8, i)) ? kWide : kNarrow;
    }
    return ems * size;
}

}  // namespace engine
