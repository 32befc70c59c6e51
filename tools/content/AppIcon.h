#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/Canvas.h"

namespace content {

// The game's application icon, cut from the menu's own background picture: the moon over the
// house's roof and lit windows, in a rounded square with a thin dark rim, as a desktop menu or
// a launcher shows it.
class AppIcon {
public:
    // The sizes a desktop's icon theme looks for, in pixels.
    static constexpr std::array<int, 5> kSizes{48, 64, 128, 256, 512};

    // `menuBackground` is the menu's background picture at its full size (1080 x 1920).
    explicit AppIcon(const Canvas& menuBackground);

    // The icon at `size` x `size` pixels (from 16 to 1024), each pixel the average of the
    // master picture's pixels under it, weighted by their alpha.
    [[nodiscard]] Canvas At(int size) const;

    // Writes OUT/hicolor/NxN/apps/NAME.png for every size of kSizes and returns the files in
    // that order; throws std::runtime_error naming the file that cannot be written.
    std::vector<std::filesystem::path> WriteTheme(const std::filesystem::path& outDir,
                                                  const std::string& name) const;

private:
    Canvas master_;
};

}  // namespace content
