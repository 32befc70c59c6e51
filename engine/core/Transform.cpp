#include "engine/core/Transform.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p != nullptr ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p != nullptr ? p->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    SetLocalPosition(p != nullptr ? p->InverseTransformPoint(world) : world);
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (p == nullptr) {
        return localScale_;
    }
    const Vector3 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 origin = position();
    const Vector3 scale = lossyScale();
    return {origin.x + scale.x * local.x, origin.y + scale.y * local.y,
            origin.z + scale.z * local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 origin = position();
    const Vector3 scale = lossyScale();
    auto inv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {inv(world.x - origin.x, scale.x), inv(world.y - origin.y, scale.y),
            inv(world.z - origin.z, scale.z)};
}

}  // namespace engine
