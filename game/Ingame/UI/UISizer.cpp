#include "game/Ingame/UI/UISizer.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace game {

void UISizer::Awake() {
    SetUISize(_sizerType);
    InitHandler();
}

void UISizer::Update() {
    SetUISize(_sizerType);
}

void UISizer::SetUISize() {
    SetUISize(_sizerType);
}

void UISizer::InitHandler() {
    if (_isInitialized) {
        return;
    }
    _isInitialized = true;
    _rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    // The search begins at the parent object, so the own rect never counts as the parent.
    engine::GameObject* parentObject = gameObject().parent();
    _parent = parentObject != nullptr ? parentObject->GetComponentInParent<engine::RectTransform>()
                                      : nullptr;
}

void UISizer::SetUISize(SizerType type) {
    InitHandler();
    // The rects are cached once; a sizer placed without them has nothing to size by, so it
    // stays as the layout made it and says so once rather than every frame.
    if (!_rectTransform || !_parent) {
        if (!reportedMissingRect_) {
            reportedMissingRect_ = true;
            engine::Log::Error("UISizer on \"" + gameObject().Path() + "\": " +
                               (!_rectTransform ? "the object has no rect transform"
                                                : "no rect transform on its parent or above") +
                               "; it sizes nothing");
        }
        return;
    }
    const engine::Rect parentRect = _parent->rect();
    const float parentWidth = parentRect.width;
    const float parentHeight = parentRect.height;
    const auto mode = static_cast<std::int32_t>(type);
    if (mode < 0 || mode > 3) {
        return;
    }
    // A zero in the reference aspect has no size to give: the rect keeps its size delta.
    if (_sizeRate.x == 0.0f || _sizeRate.y == 0.0f) {
        if (!reportedZeroRate_) {
            reportedZeroRate_ = true;
            engine::Log::Warning("UISizer on \"" + gameObject().Path() + "\": _sizeRate (" +
                                 std::to_string(_sizeRate.x) + ", " + std::to_string(_sizeRate.y) +
                                 ") has a zero component; the rect is not sized");
        }
        return;
    }
    // The scales at which the reference width fills the parent's width and the reference height
    // its height; covering takes the larger, fitting the smaller, and a tie (or a NaN) sizes by
    // the height.
    const float byWidth = parentWidth / _sizeRate.x;
    const float byHeight = parentHeight / _sizeRate.y;
    switch (type) {
        case SizerType::freezeX:
            FreezeX();
            break;
        case SizerType::freezeY:
            FreezeY();
            break;
        case SizerType::Expend:
            if (byWidth > byHeight) {
                LockOnCanvasX(parentWidth);
            } else {
                LockOnCanvasY(parentHeight);
            }
            break;
        case SizerType::inside:
            if (byWidth < byHeight) {
                LockOnCanvasX(parentWidth);
            } else {
                LockOnCanvasY(parentHeight);
            }
            break;
    }
}

// Each rule keeps the single-precision order of its operations: a division first, then the
// multiplication, as separate steps so that no fused multiply-add changes the rounding.
void UISizer::FreezeX() {
    const float ownWidth = _rectTransform->rect().width;
    const float scaled = ownWidth / _sizeRate.x;
    const float height = scaled * _sizeRate.y;
    _rectTransform->sizeDelta = {0.0f, height};
}

void UISizer::FreezeY() {
    const float ownHeight = _rectTransform->rect().height;
    const float scaled = ownHeight / _sizeRate.y;
    const float width = scaled * _sizeRate.x;
    _rectTransform->sizeDelta = {width, 0.0f};
}

void UISizer::LockOnCanvasX(float parentWidth) {
    const float scaled = parentWidth / _sizeRate.x;
    const float height = scaled * _sizeRate.y;
    _rectTransform->sizeDelta = {parentWidth, height};
}

void UISizer::LockOnCanvasY(float parentHeight) {
    const float scaled = parentHeight / _sizeRate.y;
    const float width = _sizeRate.x * scaled;
    _rectTransform->sizeDelta = {width, parentHeight};
}

void UISizer::ResetAnchor() {
    if (_rectTransform) {
        _rectTransform->anchorMin = {0.5f, 0.5f};
        _rectTransform->anchorMax = {0.5f, 0.5f};
    }
}

}  // namespace game
