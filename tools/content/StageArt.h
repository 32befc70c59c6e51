#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Ingame/AnswerSearch.h"
#include "tools/content/Canvas.h"
#include "tools/content/Random.h"

namespace content {

// Stage pictures and masks are portrait 1080 x 1920.
inline constexpr int kStageWidth = 1080;
inline constexpr int kStageHeight = 1920;
// The answer search tests mask pixels whose x and y (counted from the bottom row) are
// multiples of this step: the game's own, so that content is drawn for the search it meets.
inline constexpr int kGridStep = game::AnswerSearch::kGridStep;

inline constexpr Rgba8 kMaskBackground{255, 255, 255, 255};
inline constexpr Rgba8 kMaskAnswer{0, 0, 0, 255};

struct MaskRegion {
    Rgba8 colour;
    std::string label;
};

// The drawing context of one stage: the picture, its answer mask and the mask's legend.
// Scenes paint tappable objects into the mask with PaintRegion and the hidden detail with
// PaintAnswer, which goes last so that it lies on top of the objects around it.
class StageArt {
public:
    explicit StageArt(std::uint64_t seed);

    Canvas& Picture() { return picture_; }
    Canvas& Mask() { return mask_; }
    Random& Rng() { return random_; }
    [[nodiscard]] std::uint64_t Seed() const { return seed_; }

    // Stamps the shape into the mask in the colour of the region named `label`; the first
    // use of a label gives it the next colour of a fixed palette.
    void PaintRegion(const std::string& label, const Coverage& shape);
    void PaintAnswer(const Coverage& shape);

    [[nodiscard]] const std::vector<MaskRegion>& Regions() const { return regions_; }
    [[nodiscard]] const Canvas& Picture() const { return picture_; }
    [[nodiscard]] const Canvas& Mask() const { return mask_; }

private:
    std::uint64_t seed_;
    Random random_;
    Canvas picture_;
    Canvas mask_;
    std::vector<MaskRegion> regions_;
};

}  // namespace content
