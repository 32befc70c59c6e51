#include "engine/ui/Screen.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

int g_width = 1080;
int g_height = 1920;

}  // namespace

int Screen::width() {
    return g_width;
}

int Screen::height() {
    return g_height;
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " refused: both sides must be at least one pixel");
        return;
    }
    g_width = width;
    g_height = height;
}

}  // namespace engine
