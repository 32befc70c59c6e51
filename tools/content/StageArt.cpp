#include "tools/content/StageArt.h"

#include <array>
#include <stdexcept>

namespace content {
namespace {

// Distinct, saturated, never black or white; 8-bit values so that a mask read as value / 255
// equals the event colour built from the same bytes.
constexpr std::array<Rgba8, 6> kRegionPalette{{{200, 30, 30, 255},
                                               {30, 160, 60, 255},
                                               {40, 70, 200, 255},
                                               {220, 180, 40, 255},
                                               {160, 60, 200, 255},
                                               {40, 190, 200, 255}}};

}  // namespace

StageArt::StageArt(std::uint64_t seed)
    : seed_(seed),
      random_(seed),
      picture_(kStageWidth, kStageHeight, Colour{0.0f, 0.0f, 0.0f, 1.0f}),
      mask_(kStageWidth, kStageHeight,
            Colour{kMaskBackground.r / 255.0f, kMaskBackground.g / 255.0f,
                   kMaskBackground.b / 255.0f, 1.0f}) {}

void StageArt::PaintRegion(const std::string& label, const Coverage& shape) {
    const MaskRegion* region = nullptr;
    for (const MaskRegion& r : regions_) {
        if (r.label == label) {
            region = &r;
        }
    }
    if (region == nullptr) {
        if (regions_.size() == kRegionPalette.size()) {
            throw std::logic_error("stage art: more regions than palette colours");
        }
        regions_.push_back({kRegionPalette[regions_.size()], label});
        region = &regions_.back();
    }
    mask_.Stamp(shape, region->colour);
}

void StageArt::PaintAnswer(const Coverage& shape) {
    mask_.Stamp(shape, kMaskAnswer);
}

}  // namespace content
