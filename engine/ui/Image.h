#pragma once

#include <memory>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite drawn over the rect, tinted by the colour, through a material whose named float
// parameters the renderer reads.
class Image : public Graphic {
public:
    Image() { raycastTarget = true; }

    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;  // fit the sprite inside the rect instead of stretching it

    // This image's own material, made on first use so that changing one image's parameters
    // leaves every other image as it was.
    [[nodiscard]] const std::shared_ptr<Material>& material();
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    [[nodiscard]] bool hasMaterial() const { return material_ != nullptr; }

    // Where the sprite is drawn, in the object's local space: the rect, or with preserveAspect
    // the largest rectangle of the sprite's shape centred in it.
    [[nodiscard]] Rect drawRect() const;
    // Sizes the rect to the sprite's size in pixels.
    void SetNativeSize();

private:
    std::shared_ptr<Material> material_;
};

}  // namespace engine
