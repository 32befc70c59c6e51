#include "tools/content/MaskInspector.h"

#include <algorithm>
#include <cstdint>

#include "game/Ingame/AnswerSearch.h"

namespace content {

MaskReport MaskInspector::Inspect(const Canvas& mask, std::span<const MaskRegion> regions) {
    std::vector<Rgba8> allowed{kMaskBackground, kMaskAnswer};
    for (const MaskRegion& region : regions) {
        allowed.push_back(region.colour);
    }
    const int w = mask.Width();
    const int h = mask.Height();

    MaskReport report;
    report.colourCounts.assign(allowed.size(), 0);
    report.answerBox = {w, h, 0, 0};
    for (int row = 0; row < h; ++row) {
        const int y = h - 1 - row;
        for (int x = 0; x < w; ++x) {
            const Rgba8 c = mask.At(x, row);
            const auto known = std::find(allowed.begin(), allowed.end(), c);
            if (known == allowed.end()) {
                ++report.strayPixels;
            } else {
                ++report.colourCounts[static_cast<std::size_t>(known - allowed.begin())];
            }
            if (c == kMaskAnswer) {
                ++report.answerPixels;
                report.answerBox = {
                    std::min(report.answerBox.x0, x), std::min(report.answerBox.y0, y),
                    std::max(report.answerBox.x1, x + 1), std::max(report.answerBox.y1, y + 1)};
            }
        }
    }
    if (report.answerPixels == 0) {
        report.answerBox = {};
    }

    // The game's own search, on the same pixels.
    static_assert(sizeof(Rgba8) == 4, "a canvas pixel is four bytes, r g b a");
    const game::MaskPixels pixels = game::MaskPixels::TopRowFirst(
        reinterpret_cast<const std::uint8_t*>(mask.Pixels().data()), w, h);
    const game::AnswerSearch::Trace trace = game::AnswerSearch::Run(pixels);
    report.answerGridPixels = trace.blackGridPixels;
    report.seedX = trace.seed.x;
    report.seedY = trace.seed.y;
    report.locatedX = trace.answer.x;
    report.locatedY = trace.answer.y;
    report.locatedOnAnswer = pixels.Contains(trace.answer) && pixels.IsBlack(trace.answer);
    return report;
}

std::string MaskInspector::Problem(const MaskReport& r, std::span<const MaskRegion> regions) {
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const Rgba8 c = regions[i].colour;
        const std::string name = "region \"" + regions[i].label + "\"";
        if (c == kMaskAnswer || c == kMaskBackground) {
            return name + " uses the answer or background colour";
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (regions[j].colour == c) {
                return name + " has the same colour as region \"" + regions[j].label + "\"";
            }
        }
    }
    if (r.strayPixels != 0) {
        return "mask has " + std::to_string(r.strayPixels) + " pixels of no listed colour";
    }
    if (r.answerPixels == 0) {
        return "mask has no answer region (opaque black)";
    }
    const int w = r.answerBox.x1 - r.answerBox.x0;
    const int h = r.answerBox.y1 - r.answerBox.y0;
    if (w < kMinAnswerSide || h < kMinAnswerSide) {
        return "answer region is " + std::to_string(w) + " x " + std::to_string(h) +
               " pixels, smaller than " + std::to_string(kMinAnswerSide) + " x " +
               std::to_string(kMinAnswerSide);
    }
    if (r.answerGridPixels == 0) {
        return "answer region holds no pixel of the " +
               std::to_string(game::AnswerSearch::kGridStep) + "-pixel search grid";
    }
    if (!r.locatedOnAnswer) {
        return "the answer search ends at (" + std::to_string(r.locatedX) + ", " +
               std::to_string(r.locatedY) + "), outside the answer region";
    }
    for (std::size_t i = 0; i < regions.size() && i + 2 < r.colourCounts.size(); ++i) {
        if (r.colourCounts[i + 2] == 0) {
            return "region \"" + regions[i].label +
                   "\" has no pixels in the mask (never painted or all under the answer)";
        }
    }
    return {};
}

}  // namespace content
