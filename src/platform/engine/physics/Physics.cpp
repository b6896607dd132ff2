/*
 * Passes what the game does to colliders and rigid bodies on to PhysicsWorld, mostly by leaving
 * notes for its next step. Collider setters store the value and mark the collider, whose fixture
 * is brought up to date later. Forces and torques add up until the step clears them, while
 * velocities are stored with a flag that the step consumes.
 */
#include "platform/engine/physics/Physics.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

namespace {
Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}
} // namespace

// Disabled or destroyed bodies are passed over, so the collider falls to the next one up the
// parents.
Rigidbody* Collider::attachedRigidbody() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        for (const auto& component : o->components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get());
                body && !body->destroyed() && body->enabled())
                return body;
    return nullptr;
}

void Collider::onEnable() {
    inWorld_ = true;
    engine().physics().add(*this);
}

void Collider::onDisable() {
    inWorld_ = false;
    engine().physics().remove(*this);
}

// Outside the world no notice is needed, since joining marks the collider and its fields are read
// then.
void Collider::reshaped() {
    if (inWorld_)
        engine().physics().reshaped(*this);
}

void Collider::setTrigger(bool trigger) {
    isTrigger_ = trigger;
    reshaped();
}

void Collider::setCenter(Vec3 center) {
    center_ = center;
    reshaped();
}

void BoxCollider::setSize(Vec3 size) {
    size_ = size;
    reshaped();
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    reshaped();
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    reshaped();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    reshaped();
}

void CapsuleCollider::setDirection(int direction) {
    direction_ = direction;
    reshaped();
}

void Rigidbody::onEnable() {
    engine().physics().add(*this);
}

void Rigidbody::onDisable() {
    engine().physics().remove(*this);
}

// The flag sends both velocities to Box2D, so the turn rate goes along as last stored.
void Rigidbody::setVelocity(Vec3 v) {
    velocity_ = flat(v);
    velocitySet_ = true;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    velocitySet_ = true;
}

// The floor on mass keeps the division finite. An impulse of 4 on mass 2 adds 2 to the velocity,
// on top of any set earlier in the frame.
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    float m = std::max(mass, 1e-3f);
    switch (mode) {
    case ForceMode::Force:
        force_ = force_ + Vec2{force.x, force.z};
        break;
    case ForceMode::Acceleration:
        force_ = force_ + Vec2{force.x, force.z} * m;
        break;
    case ForceMode::Impulse:
        setVelocity(velocity_ + flat(force) / m);
        break;
    case ForceMode::VelocityChange:
        setVelocity(velocity_ + flat(force));
        break;
    }
}

void Rigidbody::addTorque(float torque, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        torque_ += torque;
        break;
    // Degrees become radians here, as torque_ is in newton metres.
    case ForceMode::Acceleration:
        torque_ += torque * kDegToRad * inertia_;
        break;
    case ForceMode::Impulse:
        if (inertia_ > 0)
            setAngularVelocity(angularVelocity_ + torque / inertia_ * kRadToDeg);
        break;
    case ForceMode::VelocityChange:
        setAngularVelocity(angularVelocity_ + torque);
        break;
    }
}

// Only the transform changes here; the next step notices its new version and sweeps or places the
// body.
void Rigidbody::movePosition(Vec3 position) {
    transform().setPosition(position);
}

void Rigidbody::moveRotation(Quat rotation) {
    transform().setRotation(rotation);
}

} // namespace engine
