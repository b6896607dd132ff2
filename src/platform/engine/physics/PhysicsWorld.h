#pragma once
// Rigid bodies, colliders and contacts in the ground plane (world x-z).

#include "platform/engine/Math.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Collider;
class Engine;
class Rigidbody;

/// Stepped once a frame by the engine; contacts gathered during the step are dispatched after
/// it, to the components of both objects, so handlers may deactivate or destroy freely.
///
/// Rules, as the game expects them:
///  - colliders without a rigid body above them are static; events need a rigid body
///    (kinematic is fine) on at least one side, and colliders of one body never meet;
///  - the game may move any object by its transform at any time: a dynamic or static body is
///    put there, a kinematic one sweeps there during the next step;
///  - a collision reports its enter once per entry to both sides; a trigger reports enter,
///    stay on every later frame of the overlap, and exit;
///  - a collider that leaves the world (disabled, deactivated, destroyed) does so at once and
///    ends its contacts without exit events; events of the frame that involve it are dropped;
///  - events go to the enabled components of the collider's object and, when it is another
///    one, of the rigid body's object.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    /// Picks up the game's changes, advances `seconds` (nothing when 0) and gathers contacts.
    void step(double seconds);
    /// Runs the hooks of the contacts the last step gathered.
    void dispatchContacts();

    /// The nearest solid collider on the ground-plane segment from `from` to `to` (heights are
    /// ignored), skipping triggers, the colliders of `ignore`'s body and any hit that `accept`
    /// (when given) turns down; as the world stood after the last step.
    struct RayHit {
        Collider* collider = nullptr;
        float distance = 0;
        Vec3 point;
    };
    using RayFilter = std::function<bool(const RayHit&)>;
    std::optional<RayHit> raycast(Vec3 from, Vec3 to, const Rigidbody* ignore = nullptr,
                                  const RayFilter& accept = nullptr) const;

    /// Colliders in the world now.
    std::size_t colliderCount() const;

    /// Works every cached entry (which body a collider moves with, its outline and fixture, the
    /// static bodies, the orders, the trigger lists and tree, the watched objects) out again
    /// from the game's objects and compares: the differences, in words, none when the caches
    /// hold. As of the end of a step; a PARKING_CHECKS build checks it after every step.
    std::vector<std::string> validate() const;

    /// Where the time of step() went since the world was made, for benchmarks: Box2D's own
    /// step, and the whole call (Box2D's step plus this layer's work around it: picking up the
    /// game's changes, writing poses back, the trigger queries).
    struct Timings {
        double box2dSeconds = 0;
        double stepSeconds = 0;
    };
    const Timings& timings() const;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void add(Collider& collider);
    void remove(Collider& collider);
    void reshaped(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);

    std::unique_ptr<Impl> impl_;
};

} // namespace engine
