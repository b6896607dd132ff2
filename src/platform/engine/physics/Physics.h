#pragma once
// Colliders, rigid bodies and contacts, on Box2D in the ground plane (world x-z; heights are
// visual). An object's colliders and its rigid body (on it or on an ancestor) form one body.
// A collider leaves the world at once when it is disabled or its object is deactivated or
// destroyed. Contacts are gathered during the step and dispatched after it to the components
// of both objects, so handlers may deactivate or destroy anything.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vec3 point;
    Vec3 normal;
};

/// What a component's onCollisionEnter receives: the other side of the contact.
struct Collision {
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<ContactPoint> contacts;
    Vec3 relativeVelocity;
};

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

/// A collision shape. Its size is in the object's local units and follows the object's scale.
/// A trigger reports enter, stay and exit instead of colliding. Its fields change through
/// setters, which tell the world: an unchanged collider costs a step nothing.
class Collider : public Component {
public:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    ColliderShape shape() const { return shape_; }
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    /// The rigid body this collider moves with: the nearest enabled one on its object or an
    /// ancestor; nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    /// The collider joins the world when it becomes enabled and active and leaves it at once
    /// when it stops being either.
    void onEnable() override;
    void onDisable() override;

protected:
    /// Tells the world that the outline may have changed.
    void reshaped();

private:
    ColliderShape shape_;
    bool isTrigger_ = false;
    bool inWorld_ = false;
    Vec3 center_;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);

private:
    Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    float radius_ = 0.5f;
};

/// A capsule standing along the object's up axis; its footprint in the ground plane is a circle.
/// With direction 2 it lies along the object's forward axis (a vehicle or a pedestrian lying).
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; } // 0 x, 1 y, 2 z
    void setDirection(int direction);

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

/// The footprint of the object's mesh (its MeshRenderer's shape and offset at the object's
/// scale), read when the collider joins the world and again whenever its object moves or
/// gains or loses a component; changing the renderer's fields alone does not reshape it.
class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(ColliderShape::Mesh) {}
};

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

/// Makes its object (and the colliders below it) a moving body. Dynamic bodies are moved by
/// forces and contacts; kinematic ones follow their transform and push dynamic ones.
class Rigidbody : public Component {
public:
    bool isKinematic = false;
    float mass = 1;
    /// Linear drag: velocity loses this fraction per second.
    float drag = 0;
    float angularDrag = 0.05f;
    /// Keeps the body from turning under contacts (it still turns when the game rotates it).
    bool freezeRotation = false;

    /// Velocity in the ground plane (y is always 0), as of the last step or the last set.
    Vec3 velocity() const { return velocity_; }
    /// Replaces the velocity of a dynamic body from the next step on (kinematic bodies take
    /// theirs from the motion of their transform).
    void setVelocity(Vec3 v);
    /// Turn rate about the up axis, degrees per second; positive turns forward towards right.
    float angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(float degreesPerSecond);
    /// A force (newtons) acts during the next step; an impulse or a velocity change acts at once.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Torque about the up axis (newton metres, or degrees per second for a velocity change and
    /// degrees per second squared for an acceleration); positive turns forward towards right.
    void addTorque(float torque, ForceMode mode = ForceMode::Force);
    /// Places the body; a kinematic body sweeps there during the next step, pushing what is in
    /// the way, a dynamic one is put there.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    Vec3 velocity_;
    float angularVelocity_ = 0;
    bool velocitySet_ = false;
    Vec2 force_;
    float torque_ = 0;  // newton metres, positive turns towards right
    float inertia_ = 1; // about the up axis, set by the world from the body's shape and mass
};

} // namespace engine
