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
/// A trigger reports enter, stay and exit instead of colliding.
class Collider : public Component {
public:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    ColliderShape shape() const { return shape_; }
    bool isTrigger = false;
    Vec3 center;
    /// The rigid body this collider moves with: on its object or the nearest ancestor.
    Rigidbody* attachedRigidbody() const;

private:
    ColliderShape shape_;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    Vec3 size{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    float radius = 0.5f;
};

/// A capsule standing along the object's up axis; its footprint in the ground plane is a circle.
/// With direction 2 it lies along the object's forward axis (a vehicle or a pedestrian lying).
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    float radius = 0.5f;
    float height = 2;
    int direction = 1; // 0 x, 1 y, 2 z
};

/// The footprint of the object's mesh (its MeshRenderer shape at the object's scale).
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

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// Turn rate about the up axis, degrees per second.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Torque about the up axis.
    void addTorque(float torque, ForceMode mode = ForceMode::Force);
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);
};

} // namespace engine
