#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

// Position and scale of an object relative to its parent. There is no rotation: every screen
// of the game is a flat overlay, and world units are screen pixels.
class Transform : public Component {
public:
    [[nodiscard]] virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    [[nodiscard]] Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }

    // World position and scale, through every ancestor.
    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 world);
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;

    [[nodiscard]] Transform* parent() const;

private:
    Vector3 localPosition_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
