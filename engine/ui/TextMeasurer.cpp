#include "engine/ui/TextMeasurer.h"

#include "engine/ui/ApproximateTextMeasurer.h"

namespace engine {
namespace {

const ApproximateTextMeasurer g_approximate;
const TextMeasurer* g_current = nullptr;

}  // namespace

const TextMeasurer& TextMeasurer::Current() {
    return g_current != nullptr ? *g_current : g_approximate;
}

void TextMeasurer::SetCurrent(const TextMeasurer* measurer) {
    g_current = measurer;
}

}  // namespace engine
