#include "tools/content/AnswerSheet.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/content/StageArt.h"
#include "tools/content/StrokeFont.h"

namespace content {
namespace {

constexpr int kCaptionHeight = 120;
constexpr float kCaptionMargin = 20.0f;

// The 2 x 2 average of a canvas (odd last rows and columns dropped).
Rgba8 HalfPixel(const Canvas& c, int x, int y) {
    int sum[4] = {0, 0, 0, 0};
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            const Rgba8 p = c.At(2 * x + dx, 2 * y + dy);
            sum[0] += p.r;
            sum[1] += p.g;
            sum[2] += p.b;
            sum[3] += p.a;
        }
    }
    return {static_cast<std::uint8_t>(sum[0] / 4), static_cast<std::uint8_t>(sum[1] / 4),
            static_cast<std::uint8_t>(sum[2] / 4), static_cast<std::uint8_t>(sum[3] / 4)};
}

Rgba8 Tint(Rgba8 c, Rgba8 toward, float amount) {
    const auto mix = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(static_cast<float>(a) +
                                         (static_cast<float>(b) - static_cast<float>(a)) * amount);
    };
    return {mix(c.r, toward.r), mix(c.g, toward.g), mix(c.b, toward.b), 255};
}

}  // namespace

Canvas AnswerSheet::Draw(const Canvas& picture, const Canvas& mask, std::string_view caption) {
    if (picture.Width() != mask.Width() || picture.Height() != mask.Height()) {
        throw std::invalid_argument("answer sheet: the picture and the mask differ in size");
    }
    const int w = picture.Width() / 2;
    const int h = picture.Height() / 2;
    Canvas sheet(2 * w, h + kCaptionHeight, Colour{0.08f, 0.08f, 0.09f, 1.0f});

    // A half-size pixel belongs to the answer when any of its four pixels does, so that no
    // answer pixel goes without outline however thin the region is.
    std::vector<bool> answer(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), false);
    const auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h &&
               answer[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                      static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool black = false;
            for (int d = 0; d < 4 && !black; ++d) {
                black = mask.At(2 * x + d % 2, 2 * y + d / 2) == kMaskAnswer;
            }
            answer[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                   static_cast<std::size_t>(x)] = black;
        }
    }
    // How far a pixel outside the answer lies from it, up to 3 (0 inside).
    const auto distance = [&](int x, int y) {
        for (int r = 0; r <= 3; ++r) {
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) == r && in(x + dx, y + dy)) {
                        return r;
                    }
                }
            }
        }
        return 4;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int d = distance(x, y);
            Rgba8 left = HalfPixel(picture, x, y);
            left.a = 255;
            Rgba8 right = HalfPixel(mask, x, y);
            right.a = 255;
            if (d == 0) {
                left = Tint(left, kOutline, 0.18f);
            } else if (d <= 2) {
                left = kOutline;
                right = kOutline;
            } else if (d == 3) {
                left = kHalo;
                right = kHalo;
            }
            sheet.Set(x, y, left);
            sheet.Set(w + x, y, right);
        }
    }

    std::string text(caption);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const float room = static_cast<float>(sheet.Width()) - 2.0f * kCaptionMargin;
    const float unit = std::min(5.0f, room / std::max(1.0f, StrokeFont::Width(text, 1.0f)));
    Coverage& letters = sheet.Shape();
    const float top = static_cast<float>(h) +
                      (static_cast<float>(kCaptionHeight) - StrokeFont::kHeight * unit) / 2.0f;
    StrokeFont::Draw(letters, text, {kCaptionMargin, top}, unit, std::max(2.0f, unit * 0.7f));
    sheet.Fill(letters, Colour{0.92f, 0.9f, 0.85f, 1.0f});
    return sheet;
}

}  // namespace content
