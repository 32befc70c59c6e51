#include "tools/content/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/content/PngWriter.h"

namespace content {
namespace {

// The master's size and where it is cut from the 1080 x 1920 menu background: a square with
// the moon in its upper right and the house's gable and two lit windows below it.
constexpr int kMaster = 1024;
constexpr float kCutX = 100.0f;
constexpr float kCutY = 200.0f;
constexpr float kCutSide = 960.0f;
// Corner radius and rim as fractions of the side.
constexpr float kCorner = 0.18f;
constexpr float kRim = 0.018f;

// The browser's plain icons' square is this part of the picture's width; the maskable one the
// whole width, so that the plain icon's square is 0.8 of it.
constexpr float kPlainShare = 0.8f;
constexpr float kMaskableShare = 1.0f;

}  // namespace

Canvas ScaleIconSquare(const Canvas& picture, int left, int top, int side, int size) {
    Canvas out(size, size, Colour{0.0f, 0.0f, 0.0f, 0.0f});
    for (int y = 0; y < size; ++y) {
        const int y0 = top + y * side / size;
        const int y1 = std::max(y0 + 1, top + (y + 1) * side / size);
        for (int x = 0; x < size; ++x) {
            const int x0 = left + x * side / size;
            const int x1 = std::max(x0 + 1, left + (x + 1) * side / size);
            double r = 0.0;
            double g = 0.0;
            double b = 0.0;
            double a = 0.0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const Rgba8 p = picture.At(sx, sy);
                    r += p.r * static_cast<double>(p.a);
                    g += p.g * static_cast<double>(p.a);
                    b += p.b * static_cast<double>(p.a);
                    a += p.a;
                }
            }
            const double n = static_cast<double>((y1 - y0) * (x1 - x0));
            Rgba8 p;
            if (a > 0.0) {
                p.r = static_cast<std::uint8_t>(std::lround(r / a));
                p.g = static_cast<std::uint8_t>(std::lround(g / a));
                p.b = static_cast<std::uint8_t>(std::lround(b / a));
                p.a = static_cast<std::uint8_t>(std::lround(a / n));
            }
            out.Set(x, y, p);
        }
    }
    return out;
}

AppIcon::AppIcon(const Canvas& menuBackground)
    : master_(kMaster, kMaster, Colour{0.0f, 0.0f, 0.0f, 0.0f}) {
    if (menuBackground.Width() < static_cast<int>(kCutX + kCutSide) ||
        menuBackground.Height() < static_cast<int>(kCutY + kCutSide)) {
        throw std::runtime_error("the menu background is too small to cut the icon from");
    }
    // Sample the cut square onto the master (nearest pixel: the two are nearly the same size).
    Canvas art(kMaster, kMaster, Colour{0.0f, 0.0f, 0.0f, 1.0f});
    const float scale = kCutSide / static_cast<float>(kMaster);
    for (int y = 0; y < kMaster; ++y) {
        for (int x = 0; x < kMaster; ++x) {
            const int sx = static_cast<int>(kCutX + (static_cast<float>(x) + 0.5f) * scale);
            const int sy = static_cast<int>(kCutY + (static_cast<float>(y) + 0.5f) * scale);
            Rgba8 p = menuBackground.At(sx, sy);
            p.a = 255;
            art.Set(x, y, p);
        }
    }
    const float side = static_cast<float>(kMaster);
    // A dark rim, then the picture inside it, both cut to the rounded square.
    Coverage& outer = master_.Shape();
    outer.RoundRect(0.0f, 0.0f, side, side, kCorner * side, 1.5f);
    master_.Fill(outer, Paint(Hex(0x120a10)));
    const float rim = kRim * side;
    Coverage& inner = art.Shape();
    inner.RoundRect(rim, rim, side - rim, side - rim, kCorner * side - rim, 1.5f);
    art.KeepInside(inner);
    master_.Blit(art, 0, 0);
}

Canvas AppIcon::At(int size) const {
    if (size < 16 || size > kMaster) {
        throw std::runtime_error("an icon of " + std::to_string(size) +
                                 " px is outside 16 to 1024");
    }
    return ScaleIconSquare(master_, 0, 0, kMaster, size);
}

std::vector<std::filesystem::path> AppIcon::WriteTheme(const std::filesystem::path& outDir,
                                                       const std::string& name) const {
    std::vector<std::filesystem::path> files;
    for (const int size : kSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = outDir / "hicolor" / folder / "apps" / (name + ".png");
        const Canvas icon = At(size);
        WriteFileBytes(file, PngWriter::Encode(icon.Width(), icon.Height(), icon.Pixels()));
        files.push_back(file);
    }
    return files;
}

const std::vector<WebIcon>& WebIcons() {
    static const std::vector<WebIcon> icons = {
        {"icon-192.png", 192, false},
        {"icon-512.png", 512, false},
        {"icon-maskable-512.png", 512, true},
    };
    return icons;
}

Canvas WebIconFrom(const Canvas& picture, int size, float share) {
    const int shorter = std::min(picture.Width(), picture.Height());
    const int side =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(shorter) * share)), 1, shorter);
    Canvas icon = ScaleIconSquare(picture, (picture.Width() - side) / 2,
                                  (picture.Height() - side) / 2, side, size);
    // A launcher shows the icon on any background: every pixel is opaque, whatever the
    // picture's own alpha (a pixel of no alpha at all is black).
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgba8 p = icon.At(x, y);
            p.a = 255;
            icon.Set(x, y, p);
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
