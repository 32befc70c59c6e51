#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/Canvas.h"

namespace content {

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
