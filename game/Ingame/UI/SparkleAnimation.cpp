#include "game/Ingame/UI/SparkleAnimation.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace game {

void SparkleAnimation::Awake() {
    _animator = GetComponent<engine::Animator>();
    _image = GetComponent<engine::Image>();
    if (!_animator || !_image) {
        engine::Log::Error("SparkleAnimation on \"" + gameObject().Path() +
                           "\": the object needs " + (!_animator ? "an Animator" : "an Image") +
                           "; only what is there is switched");
    }
    if (!_clip) {
        engine::Log::Error("SparkleAnimation on \"" + gameObject().Path() +
                           "\": _clip is not set; the sparkle goes off at the next frame");
    }
}

void SparkleAnimation::OnEnable() {
    SetSparkleEnabled(true);
    StartCoroutine(HideAfterClip());
}

engine::Routine SparkleAnimation::HideAfterClip() {
    const double length = _clip ? static_cast<double>(_clip->length()) : 0.0;
    co_await engine::WaitForSeconds(length);
    SetSparkleEnabled(false);
}

void SparkleAnimation::SetSparkleEnabled(bool enabled) {
    if (_animator) {
        _animator->SetEnabled(enabled);
    }
    if (_image) {
        _image->SetEnabled(enabled);
    }
}

}  // namespace game
