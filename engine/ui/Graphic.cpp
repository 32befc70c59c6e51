#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!isActiveAndEnabled()) {
        return false;
    }
    const RectTransform* rt = rectTransform();
    return rt != nullptr && rt->worldRect().Contains(screenPoint);
}

}  // namespace engine
