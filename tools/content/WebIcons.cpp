#include "tools/content/WebIcons.h"

#include <algorithm>
#include <cmath>

#include "tools/content/PngWriter.h"

namespace content {
namespace {

// The plain icons' square is this part of the picture's width; the maskable one the whole
// width, so that the plain icon's square is 0.8 of it.
constexpr float kPlainShare = 0.8f;
constexpr float kMaskableShare = 1.0f;

}  // namespace

const std::vector<WebIcon>& WebIcons() {
    static const std::vector<WebIcon> icons = {
        {"icon-192.png", 192, false},
        {"icon-512.png", 512, false},
        {"icon-maskable-512.png", 512, true},
    };
    return icons;
}

Canvas WebIconFrom(const Canvas& picture, int size, float share) {
    const int side =
        std::max(1, static_cast<int>(std::lround(
                        static_cast<float>(std::min(picture.Width(), picture.Height())) * share)));
    const int left = (picture.Width() - side) / 2;
    const int top = (picture.Height() - side) / 2;
    Canvas icon(size, size, Colour{0.0f, 0.0f, 0.0f, 1.0f});
    // Each icon pixel is the mean of the picture pixels its square covers (a box filter), so
    // that the scaled-down picture does not flicker with the source's fine detail.
    for (int y = 0; y < size; ++y) {
        const int y0 = top + y * side / size;
        const int y1 = std::max(y0 + 1, top + (y + 1) * side / size);
        for (int x = 0; x < size; ++x) {
            const int x0 = left + x * side / size;
            const int x1 = std::max(x0 + 1, left + (x + 1) * side / size);
            unsigned long r = 0;
            unsigned long g = 0;
            unsigned long b = 0;
            unsigned long n = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const Rgba8 p = picture.At(sx, sy);
                    r += p.r;
                    g += p.g;
                    b += p.b;
                    ++n;
                }
            }
            icon.Set(x, y,
                     Rgba8{static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                           static_cast<std::uint8_t>(b / n), 255});
        }
    }
    return icon;
}

std::vector<std::filesystem::path> WriteWebIcons(const Canvas& picture,
                                                 const std::filesystem::path& outDir) {
    std::filesystem::create_directories(outDir);
    std::vector<std::filesystem::path> written;
    for (const WebIcon& icon : WebIcons()) {
        const Canvas canvas =
            WebIconFrom(picture, icon.size, icon.maskable ? kMaskableShare : kPlainShare);
        const std::filesystem::path file = outDir / icon.name;
        WriteFileBytes(file, PngWriter::Encode(canvas.Width(), canvas.Height(), canvas.Pixels()));
        written.push_back(file);
    }
    return written;
}

}  // namespace content
