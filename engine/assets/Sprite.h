/*
 * Describes a part of a shared texture for drawing: the sprite co-owns the texture, so the texture
 * lives at least as long as any sprite made from it.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/core/MathTypes.h"

namespace engine {

// A rectangle of a texture (in texture pixels) with a pivot in 0..1 of that rectangle.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot) {
        return std::make_shared<Sprite>(std::move(texture), rect, pivot);
    }
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture2D> texture) {
        // The size is read before the pointer is moved into Create, and the texture must not be
        // null. A 64 x 32 texture gives the rectangle 0, 0, 64, 32.
        const Rect rect{0.0f, 0.0f, static_cast<float>(texture->width()),
                        static_cast<float>(texture->height())};
        return Create(std::move(texture), rect, Vector2{0.5f, 0.5f});
    }

    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    [[nodiscard]] Rect rect() const { return rect_; }
    [[nodiscard]] Vector2 pivot() const { return pivot_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    // Empty until SetName is called; the built-in sprite loader copies the texture's name here.
    std::string name_;
};

}  // namespace engine
