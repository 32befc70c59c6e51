#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/Canvas.h"

namespace content {

// The game's icons, all drawn by scaling a square of one of its own pictures down with
// ScaleIconSquare: the application icon of a desktop's icon theme (AppIcon) and the browser
// page's app icons (WebIcons).

// The square of `side` px whose top-left corner is (`left`, `top`) in `picture`, scaled to
// `size` x `size` px: each icon pixel is the average of the picture's pixels its square covers,
// weighted by their alpha (a box filter), so that the scaled-down picture does not flicker with
// the source's fine detail. The square must lie inside the picture; `size` is at most `side`.
[[nodiscard]] Canvas ScaleIconSquare(const Canvas& picture, int left, int top, int side, int size);

// The game's application icon, cut from the menu's own background picture: the moon over the
// house's roof and lit windows, in a rounded square with a thin dark rim, as a desktop menu or
// a launcher shows it.
class AppIcon {
public:
    // The sizes a desktop's icon theme looks for, in pixels.
    static constexpr std::array<int, 5> kSizes{48, 64, 128, 256, 512};

    // `menuBackground` is the menu's background picture at its full size (1080 x 1920).
    explicit AppIcon(const Canvas& menuBackground);

    // The icon at `size` x `size` pixels (from 16 to 1024), scaled from the master picture.
    [[nodiscard]] Canvas At(int size) const;

    // Writes OUT/hicolor/NxN/apps/NAME.png for every size of kSizes and returns the files in
    // that order; throws std::runtime_error naming the file that cannot be written.
    std::vector<std::filesystem::path> WriteTheme(const std::filesystem::path& outDir,
                                                  const std::string& name) const;

private:
    Canvas master_;
};

// The browser page's app icons, cut from a stage picture: a square from the picture's middle
// scaled down to each size, opaque. The maskable one takes a wider square, so that what the
// plain icon shows stays inside the middle 80 % that a launcher's mask keeps.
struct WebIcon {
    std::string name;  // "icon-192.png"
    int size = 0;
    bool maskable = false;
};

[[nodiscard]] const std::vector<WebIcon>& WebIcons();

// The icon of `size` px from the middle of `picture`, `share` being the side of the square cut
// from it as a part of the picture's shorter side (1 for the whole width of a portrait one).
[[nodiscard]] Canvas WebIconFrom(const Canvas& picture, int size, float share);

// Writes every icon of WebIcons() into `outDir`, which is created; returns the files written.
std::vector<std::filesystem::path> WriteWebIcons(const Canvas& picture,
                                                 const std::filesystem::path& outDir);

}  // namespace content
