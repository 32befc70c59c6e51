#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/RectTransform.h"
#include "game/Ingame/UI/SizerType.h"

namespace game {

// Sizes its own rect from the nearest rect above it so that the rect keeps the aspect of
// `_sizeRate` (reference width, reference height), every frame and on request. Only the size
// delta is written; anchors, pivot and position come from the layout.
class UISizer : public engine::Component {
public:
    SizerType _sizerType = SizerType::freezeX;
    engine::Vector2 _sizeRate;

    // Resizes now by `_sizerType`.
    void SetUISize();
    // Resizes now by `type`, for this call only; a value outside the four modes changes
    // nothing (the rects are still looked up).
    void SetUISize(SizerType type);
    void SetUIRate(engine::Vector2 v) { _sizeRate = v; }

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(UISizer, _sizerType), HM_FIELD(UISizer, _sizeRate)};
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void InitHandler();
    // The four size rules; each writes the own rect's size delta and nothing else.
    void FreezeX();
    void FreezeY();
    void LockOnCanvasX(float parentWidth);
    void LockOnCanvasY(float parentHeight);
    void ResetAnchor();

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _parent;
    bool _isInitialized = false;
    bool reportedMissingRect_ = false;
    bool reportedZeroRate_ = false;
};

}  // namespace game
