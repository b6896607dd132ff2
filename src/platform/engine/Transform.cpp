#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace engine {

const Transform* Transform::parentTransform() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    ++version_;
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = q;
    ++version_;
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    ++version_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    Vec3 inParent = localRotation_ * scaled + localPosition_;
    const Transform* parent = parentTransform();
    return parent ? parent->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* parent = parentTransform();
    Vec3 inParent = parent ? parent->inverseTransformPoint(world) : world;
    Vec3 v = localRotation_.inverse() * (inParent - localPosition_);
    return {v.x / localScale_.x, v.y / localScale_.y, v.z / localScale_.z};
}

Vec3 Transform::position() const {
    const Transform* parent = parentTransform();
    return parent ? parent->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* parent = parentTransform();
    setLocalPosition(parent ? parent->inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    const Transform* parent = parentTransform();
    return parent ? parent->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
    const Transform* parent = parentTransform();
    setLocalRotation(parent ? parent->rotation().inverse() * world : world);
}

Vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    if (!parent)
        return localScale_;
    Vec3 p = parent->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Transform::translate(Vec3 delta, bool local) {
    setPosition(position() + (local ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 degrees) {
    setLocalRotation(localRotation_ * Quat::euler(degrees));
}

void Transform::lookAt(Vec3 target) {
    setRotation(Quat::lookRotation(target - position()));
}

} // namespace engine
