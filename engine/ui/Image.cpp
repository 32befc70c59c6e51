#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::shared_ptr<Material>& Image::material() {
    if (material_ == nullptr) {
        material_ = std::make_shared<Material>(gameObject().name());
    }
    return material_;
}

Rect Image::drawRect() const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return {};
    }
    const Rect r = rt->rect();
    if (!preserveAspect || sprite == nullptr) {
        return r;
    }
    const Rect s = sprite->rect();
    if (s.width <= 0.0f || s.height <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) {
        return r;
    }
    const float spriteAspect = s.width / s.height;
    float w = r.width;
    float h = r.height;
    if (w / h > spriteAspect) {
        w = h * spriteAspect;
    } else {
        h = w / spriteAspect;
    }
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || sprite == nullptr) {
        return;
    }
    const Rect parent =
        rt->parentRectTransform() != nullptr ? rt->parentRectTransform()->rect() : Rect{};
    const Rect s = sprite->rect();
    rt->sizeDelta = {s.width - (rt->anchorMax.x - rt->anchorMin.x) * parent.width,
                     s.height - (rt->anchorMax.y - rt->anchorMin.y) * parent.height};
}

}  // namespace engine
