#pragma once

namespace engine {

// The size of the drawable screen in pixels. The backend sets it (a window resize, the headless
// default of a 1080 x 1920 portrait phone); canvases read it to scale their content.
class Screen {
public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    // Sizes below one pixel are refused with a warning.
    static void SetSize(int width, int height);
};

}  // namespace engine
