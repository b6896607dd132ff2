/*
 * Composes world placement on demand and tracks when it may have changed. Setters store a local
 * value and call changed(), which marks this transform and those below stale; world() recomposes
 * at the next read that needs it, and worldVersion() arms the counter and the watcher for the next
 * change. Both reads must call unmarkAbove(), or a later change higher up would skip this subtree.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace engine {

const Transform* Transform::parentTransform() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::changed() {
    ++version_;
    markStale();
}

bool Transform::isRoot() const {
    return !owner_.parent();
}

void Transform::markStale() {
    if (stale_ && !versionRead_)
        return;
    stale_ = true;
    // Three moves after one read raise worldVersion_ once and tell the watcher once; the next read
    // arms it again.
    if (versionRead_) {
        versionRead_ = false;
        ++worldVersion_;
        if (ObjectWatcher* watcher = owner_.watcher())
            watcher->objectChanged(owner_);
    }
    if (belowMarked_)
        return;
    for (const auto& child : owner_.children())
        child->transform().markStale();
    belowMarked_ = true;
}

void Transform::unmarkAbove() const {
    for (const Transform* t = parentTransform(); t; t = t->parentTransform())
        t->belowMarked_ = false;
}

std::uint64_t Transform::worldVersion() const {
    // Can stop at the first transform already read, because those above it were read too.
    for (const Transform* t = this; t && !t->versionRead_; t = t->parentTransform())
        t->versionRead_ = true;
    unmarkAbove();
    return worldVersion_;
}

const Transform::World& Transform::world() const {
    if (!stale_)
        return world_;
    Vec3 columns[3] = {localRotation_ * Vec3{localScale_.x, 0, 0}, localRotation_ * Vec3{0, localScale_.y, 0},
                       localRotation_ * Vec3{0, 0, localScale_.z}};
    if (const Transform* parent = parentTransform()) {
        // Brings the parent up to date first, which keeps the rule that nothing below a stale
        // transform is fresh.
        const World& p = parent->world();
        auto apply = [&p](Vec3 v) { return p.linear[0] * v.x + p.linear[1] * v.y + p.linear[2] * v.z; };
        world_.position = p.position + apply(localPosition_);
        world_.rotation = p.rotation * localRotation_;
        world_.scale = {p.scale.x * localScale_.x, p.scale.y * localScale_.y, p.scale.z * localScale_.z};
        // linear keeps what the separate scale loses. With a parent scale of (2, 1, 1) and a child
        // turned 90 degrees about z, scale still says (2, 1, 1), but the child's x axis has length
        // 1 and its y axis length 2.
        for (int i = 0; i < 3; ++i)
            world_.linear[i] = apply(columns[i]);
    } else {
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
        for (int i = 0; i < 3; ++i)
            world_.linear[i] = columns[i];
    }
    stale_ = false;
    unmarkAbove();
    return world_;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    changed();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = q;
    changed();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    changed();
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const World& w = world();
    return w.position + w.linear[0] * local.x + w.linear[1] * local.y + w.linear[2] * local.z;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* parent = parentTransform();
    // Undoes the chain from the root down, then this transform's position, rotation and scale.
    // With position (1, 0, 0), scale 2 and no rotation, world (5, 0, 0) gives (2, 0, 0). Scale
    // components must not be zero, as they are divisors.
    Vec3 inParent = parent ? parent->inverseTransformPoint(world) : world;
    Vec3 v = localRotation_.inverse() * (inParent - localPosition_);
    return {v.x / localScale_.x, v.y / localScale_.y, v.z / localScale_.z};
}

Vec3 Transform::position() const {
    return isRoot() ? localPosition_ : world().position;
}

void Transform::setPosition(Vec3 world) {
    const Transform* parent = parentTransform();
    setLocalPosition(parent ? parent->inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    return isRoot() ? localRotation_ : world().rotation;
}

void Transform::setRotation(Quat world) {
    const Transform* parent = parentTransform();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(parent ? parent->rotation().inverse() * world : world);
}

Vec3 Transform::lossyScale() const {
    return isRoot() ? localScale_ : world().scale;
}

void Transform::translate(Vec3 delta, bool local) {
    // Only rotation is applied to a local delta, so the object's scale does not stretch the move.
    setPosition(position() + (local ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 degrees) {
    setLocalRotation(localRotation_ * Quat::euler(degrees));
}

void Transform::lookAt(Vec3 target) {
    setRotation(Quat::lookRotation(target - position()));
}

} // namespace engine
