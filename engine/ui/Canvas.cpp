#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) {
        return 1.0f;
    }
    // Averaging in log space keeps a screen twice as wide and half as tall at scale 1.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::isRootCanvas() const {
    const GameObject* parent = gameObject().parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

void Canvas::Awake() {
    Apply();
}

void Canvas::Update() {
    Refresh();
}

void Canvas::Refresh() {
    if (Screen::width() != appliedWidth_ || Screen::height() != appliedHeight_) {
        Apply();
    }
}

void Canvas::Apply() {
    appliedWidth_ = Screen::width();
    appliedHeight_ = Screen::height();
    RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        if (!reportedMissingRect_) {
            reportedMissingRect_ = true;
            Log::Error("Canvas on \"" + gameObject().Path() +
                       "\" needs a RectTransform; its UI is not scaled");
        }
        return;
    }
    if (!isRootCanvas()) {
        return;
    }
    const Vector2 screen{static_cast<float>(appliedWidth_), static_cast<float>(appliedHeight_)};
    scaleFactor_ = ScaleFor(screen, referenceResolution, matchWidthOrHeight);
    rt->anchorMin = {0.5f, 0.5f};
    rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {screen.x / scaleFactor_, screen.y / scaleFactor_};
    rt->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
    rt->SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, rt->z});
}

}  // namespace engine
