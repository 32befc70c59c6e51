#include "engine/core/Component.h"

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (gameObject_ == nullptr || removed_ || !adopted_) {
        return;
    }
    if (enabled) {
        World::Current().Wake(this);
    } else if (enabledCalled_) {
        // Disabling only the component leaves its routines running.
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::StartCoroutine(Routine routine) {
    if (removed_ || gameObject_ == nullptr || !gameObject_->activeInHierarchy()) {
        Log::Warning("A routine was not started: its object \"" +
                     (gameObject_ != nullptr ? gameObject_->name() : std::string()) +
                     "\" is inactive");
        return;
    }
    World::Current().routines().Start(this, std::move(routine));
}

void Component::StopAllCoroutines() {
    World::Current().routines().StopOwnedBy(this);
}

}  // namespace engine
