#include "tools/content/MaskInspector.h"

#include <algorithm>
#include <array>

#include "tools/content/StageArt.h"

namespace content {

MaskReport MaskInspector::Inspect(const Canvas& mask, std::span<const Rgba8> allowed) {
    const int w = mask.Width();
    const int h = mask.Height();
    auto isBlack = [&](int x, int y) { return mask.At(x, h - 1 - y) == kMaskAnswer; };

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

    // Seed: the last black grid pixel, rows from the bottom, columns from the left.
    for (int y = 0; y < h; y += kGridStep) {
        for (int x = 0; x < w; x += kGridStep) {
            if (isBlack(x, y)) {
                ++report.answerGridPixels;
                report.seedX = x;
                report.seedY = y;
            }
        }
    }
    // Four rays (right, down, left, up) to the first pixel past the black run.
    constexpr std::array<std::array<int, 2>, 4> kRays{{{1, 0}, {0, -1}, {-1, 0}, {0, 1}}};
    int sumX = 0;
    int sumY = 0;
    for (const auto& ray : kRays) {
        int x = report.seedX;
        int y = report.seedY;
        while (x >= 0 && y >= 0 && x < w && y < h && isBlack(x, y)) {
            x += ray[0];
            y += ray[1];
        }
        sumX += x;
        sumY += y;
    }
    report.locatedX = sumX / 4;
    report.locatedY = sumY / 4;
    report.locatedOnAnswer = report.locatedX >= 0 && report.locatedY >= 0 && report.locatedX < w &&
                             report.locatedY < h && isBlack(report.locatedX, report.locatedY);
    return report;
}

}  // namespace content
