#pragma once

#include <span>

#include "tools/content/Canvas.h"
#include "tools/content/Random.h"

namespace content {

// One interface picture: its resource name under UI/, its pixel size and its drawing code.
struct UiSprite {
    const char* name;
    int width;
    int height;
    void (*draw)(Canvas& canvas, Random& random);
};

std::span<const UiSprite> UiSprites();

}  // namespace content
