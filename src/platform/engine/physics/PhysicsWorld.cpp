#include "platform/engine/physics/PhysicsWorld.h"

#include "platform/engine/Check.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Footprint.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Render.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr double kMaxSubstep = 1.0 / 60.0;
constexpr int kMaxSubsteps = 8;
constexpr float kPoseTolerance = 1e-4f;  // metres or radians; below this the game did not move it
constexpr float kShapeTolerance = 1e-4f; // metres
constexpr float kSweepLimit = 10.0f;     // a kinematic body moved further than this jumps
constexpr float kTwoPi = 2 * kPi;

// These two give what std::remainder and std::hypot give, to the bit, without the library's
// calls (a kinematic body meets them several times a step): the remainder is exact, so the
// difference in double is too; hypot's float is the rounded root of the exact double sum.
float angleGap(float from, float to) {
    double gap = to - from;
    return static_cast<float>(gap - std::nearbyint(gap / kTwoPi) * double{kTwoPi});
}

float distance(Vec2 a, b2Vec2 b) {
    double dx = a.x - b.x, dy = a.y - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

Vec3 toWorld(b2Vec2 v, float height = 0) {
    return {v.x, height, v.y};
}

enum class TriggerPhase { Enter, Stay, Exit };

/// A collider's own fields that its outline depends on.
struct ShapeFields {
    std::array<float, 8> values{};
    friend bool operator==(const ShapeFields&, const ShapeFields&) = default;
};

ShapeFields fieldsOf(const Collider& c, const MeshRenderer* mesh) {
    ShapeFields f;
    auto& v = f.values;
    Vec3 center = c.center();
    v[0] = center.x, v[1] = center.y, v[2] = center.z;
    v[3] = c.isTrigger() ? 1.0f : 0.0f;
    switch (c.shape()) {
    case ColliderShape::Box: {
        Vec3 size = static_cast<const BoxCollider&>(c).size();
        v[4] = size.x, v[5] = size.y, v[6] = size.z;
        break;
    }
    case ColliderShape::Sphere:
        v[4] = static_cast<const SphereCollider&>(c).radius();
        break;
    case ColliderShape::Capsule: {
        auto& capsule = static_cast<const CapsuleCollider&>(c);
        v[4] = capsule.radius(), v[5] = capsule.height(), v[6] = static_cast<float>(capsule.direction());
        break;
    }
    case ColliderShape::Mesh:
        if (mesh)
            v[4] = 1 + static_cast<float>(mesh->shape), v[5] = mesh->offset.x, v[6] = mesh->offset.y,
            v[7] = mesh->offset.z;
        break;
    }
    return f;
}

/// What of a body's placement its colliders' outlines depend on: its scale and up direction.
using BodyFrame = std::array<float, 6>;

BodyFrame bodyFrameOf(const Transform& t) {
    Vec3 scale = t.lossyScale();
    Vec3 up = t.up();
    return {scale.x, scale.y, scale.z, up.x, up.y, up.z};
}

/// Everything a collider's outline in its body's frame depends on, besides the body's own
/// place: when it is unchanged the outline is too, and need not be worked out again.
struct ShapeKey {
    ShapeFields fields;
    BodyFrame bodyFrame{};
    std::uint64_t chainVersion = 0; // transforms between the collider's object and the body's
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

/// Changes when a transform between `own` (included) and `bodyObject` (excluded) changes.
std::uint64_t chainVersionOf(const GameObject& own, const GameObject& bodyObject) {
    std::uint64_t version = 0;
    for (const GameObject* o = &own; o && o != &bodyObject; o = o->parent())
        version += o->transform().version() + 1;
    return version;
}

ShapeKey shapeKeyOf(const Collider& c, const ShapeFields& fields, const GameObject& bodyObject) {
    return {fields, bodyFrameOf(bodyObject.transform()), chainVersionOf(c.gameObject(), bodyObject)};
}

} // namespace

struct PhysicsWorld::Impl : b2ContactListener, ObjectWatcher {
    struct ColliderEntry {
        // What a step reads of a collider that did not change, together: when neither its world
        // version, nor the set of rigid bodies, nor its fields changed, nothing is to be done.
        Collider* collider = nullptr;
        b2Fixture* fixture = nullptr;
        std::uint64_t worldVersion = 0;
        std::uint64_t bodiesVersion = 0;
        // A mesh collider's renderer, as found when its object's components were at `meshLookup`.
        const MeshRenderer* mesh = nullptr;
        std::uint64_t meshLookup = ~std::uint64_t{0};
        ShapeKey key;

        std::uint64_t id = 0;
        b2Body* body = nullptr;
        std::uint64_t rigidId = 0;                // the rigid body's entry, 0 for a static body
        const GameObject* staticAnchor = nullptr; // the object of the static body
        Footprint footprint;
        bool trigger = false;
        // The rigid body it moves with (0: none), as found when rigid bodies and parents were
        // at these versions.
        std::uint64_t foundRigidId = 0;
        Rigidbody* foundRigidbody = nullptr;
        std::uint64_t foundAtBodies = ~std::uint64_t{0}, foundAtHierarchy = ~std::uint64_t{0};
        int triggerProxy = -1; // a static trigger's place in the static trigger tree
        bool dirty = false;    // waiting in `dirty` to be synced at the next step
        bool watched = false;  // a static collider: its object tells the world when it changes
    };
    struct RigidEntry {
        Rigidbody* rigidbody = nullptr;
        b2Body* body = nullptr;
        float mass = -1; // the mass last given to the body
        bool massDirty = true;
        std::uint64_t worldVersion = 0; // of its transform, as the body last left it
        // Where the last write-back left the body, and its transform's version right after.
        b2Vec2 leftAt{0, 0};
        float leftAngle = 0;
        std::uint64_t writtenVersion = ~std::uint64_t{0};
        std::vector<ColliderEntry*> attached; // the colliders that move with it, in id order
        BodyFrame frame{};                    // as of the last time the game moved it
        Quat turnedTo{0, 0, 0, 0};            // the rotation whose yaw is `yaw`
        float yaw = 0;
        std::optional<PlanePose> sweepingTo; // a kinematic body's goal during this step
    };
    struct StaticEntry {
        b2Body* body = nullptr;
        int fixtures = 0;
    };
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    struct Hit {
        std::uint64_t a, b;
        Collider *colliderA, *colliderB;
        b2Vec2 normal; // from A to B
        std::vector<b2Vec2> points;
        b2Vec2 velocityA, velocityB;
    };
    struct Overlap {
        Pair key; // the ids, lower first
        Collider *colliderA, *colliderB;
        friend bool operator<(const Overlap& x, const Overlap& y) { return x.key < y.key; }
    };
    struct TriggerEvent {
        TriggerPhase phase;
        std::uint64_t a, b;
        Collider *colliderA, *colliderB;
    };
    Engine& engine;
    b2World world{b2Vec2(0, 0)};
    // The static triggers alone, so that moving colliders look for them among few.
    b2DynamicTree staticTriggerTree;
    std::uint64_t nextId = 1;
    // Ordered by id so that every run builds and steps the world the same way.
    std::map<std::uint64_t, ColliderEntry> colliders;
    std::unordered_map<const Collider*, std::uint64_t> colliderIds;
    std::map<std::uint64_t, RigidEntry> rigids;
    std::unordered_map<const Rigidbody*, std::uint64_t> rigidIds;
    std::uint64_t bodiesVersion = 0; // changes when a rigid body joins or leaves
    std::unordered_map<const GameObject*, StaticEntry> statics;
    // The entries in id order, for whatever walks them all; rebuilt when one joins or leaves.
    std::vector<ColliderEntry*> colliderOrder;
    std::vector<RigidEntry*> rigidOrder;
    bool orderStale = true;
    // What asks for trigger overlaps after the step; sorted out again when a fixture is made or goes.
    std::vector<ColliderEntry*> movingTriggers, movingSolids;
    bool queriersStale = true;
    // Only what may have changed is synced: the colliders marked here (new, reshaped, their
    // object moved), those of the rigid bodies the game moved, and every collider when a rigid
    // body joins or leaves or an object changes parent. A static collider costs nothing else.
    std::vector<ColliderEntry*> dirty;
    std::vector<const GameObject*> changedObjects; // told by the watched objects since the last step
    std::unordered_map<const GameObject*, std::vector<ColliderEntry*>> watched; // static colliders
    std::uint64_t sweptBodies = ~std::uint64_t{0}, sweptHierarchy = ~std::uint64_t{0};
    bool attachedStale = true;
    std::vector<Overlap> overlaps, found; // sorted by key; `found` is the step's scratch
    std::vector<Hit> hits;
    std::vector<TriggerEvent> triggerEvents;
    Timings timings;
    mutable std::uint64_t validations = 0;

    explicit Impl(Engine& owner) : engine(owner) { world.SetContactListener(this); }

    static ColliderEntry& entryOf(b2Fixture* fixture) {
        PARKING_CHECK(fixture->GetUserData().pointer != 0, "a Box2D fixture that is not a collider's");
        return *reinterpret_cast<ColliderEntry*>(fixture->GetUserData().pointer);
    }

    bool alive(std::uint64_t id) const { return colliders.contains(id); }

    void objectChanged(GameObject& object) override {
        if (changedObjects.empty() || changedObjects.back() != &object)
            changedObjects.push_back(&object);
    }

    void markDirty(ColliderEntry& e) {
        if (!e.dirty) {
            e.dirty = true;
            dirty.push_back(&e);
        }
    }

    void watch(ColliderEntry& e, bool on) {
        if (e.watched == on)
            return;
        e.watched = on;
        GameObject& o = e.collider->gameObject();
        auto& list = watched[&o];
        if (on) {
            list.push_back(&e);
            o.setWatcher(this);
            return;
        }
        std::erase(list, &e);
        if (list.empty()) {
            watched.erase(&o);
            o.setWatcher(nullptr);
        }
    }

    void BeginContact(b2Contact* contact) override {
        ColliderEntry& a = entryOf(contact->GetFixtureA());
        ColliderEntry& b = entryOf(contact->GetFixtureB());
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        Hit hit{a.id, b.id, a.collider, b.collider, manifold.normal, {}, {}, {}};
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
            hit.points.push_back(manifold.points[i]);
        b2Vec2 at = hit.points.empty() ? a.body->GetWorldCenter() : hit.points.front();
        hit.velocityA = a.body->GetLinearVelocityFromWorldPoint(at);
        hit.velocityB = b.body->GetLinearVelocityFromWorldPoint(at);
        hits.push_back(std::move(hit));
    }

    // --- Membership ---------------------------------------------------------------------------

    void dropFixture(ColliderEntry& e) {
        if (!e.fixture)
            return;
        if (e.triggerProxy >= 0)
            staticTriggerTree.DestroyProxy(e.triggerProxy);
        e.triggerProxy = -1;
        e.body->DestroyFixture(e.fixture);
        if (e.staticAnchor) {
            auto it = statics.find(e.staticAnchor);
            if (--it->second.fixtures == 0) {
                world.DestroyBody(it->second.body);
                statics.erase(it);
            }
        } else if (auto it = rigids.find(e.rigidId); it != rigids.end()) {
            it->second.massDirty = true;
        }
        e.fixture = nullptr;
        e.body = nullptr;
        e.rigidId = 0;
        e.staticAnchor = nullptr;
        queriersStale = true;
    }

    void addCollider(Collider& c) {
        if (colliderIds.contains(&c))
            return;
        std::uint64_t id = nextId++;
        colliderIds[&c] = id;
        ColliderEntry& e = colliders[id];
        e.id = id;
        e.collider = &c;
        orderStale = true;
        markDirty(e);
    }

    void reshapeCollider(const Collider& c) {
        if (auto it = colliderIds.find(&c); it != colliderIds.end())
            markDirty(colliders.at(it->second));
    }

    void removeCollider(const Collider& c) {
        auto it = colliderIds.find(&c);
        if (it == colliderIds.end())
            return;
        std::uint64_t id = it->second;
        colliderIds.erase(it);
        ColliderEntry& e = colliders.at(id);
        dropFixture(e);
        watch(e, false);
        if (e.dirty)
            std::erase(dirty, &e);
        colliders.erase(id);
        orderStale = true;
        attachedStale = true;
        std::erase_if(overlaps, [id](const Overlap& o) { return o.key.first == id || o.key.second == id; });
    }

    void addRigidbody(Rigidbody& rb) {
        if (rigidIds.contains(&rb))
            return;
        PlanePose pose = PlanePose::of(rb.transform());
        b2BodyDef def;
        def.type = rb.isKinematic ? b2_kinematicBody : b2_dynamicBody;
        def.position.Set(pose.position.x, pose.position.y);
        def.angle = -pose.yaw;
        std::uint64_t id = nextId++;
        rigidIds[&rb] = id;
        ++bodiesVersion;
        RigidEntry& e = rigids[id];
        e.rigidbody = &rb;
        e.body = world.CreateBody(&def);
        orderStale = true;
    }

    void removeRigidbody(const Rigidbody& rb) {
        auto it = rigidIds.find(&rb);
        if (it == rigidIds.end())
            return;
        std::uint64_t id = it->second;
        rigidIds.erase(it);
        ++bodiesVersion;
        // Its colliders find their new body (another rigid body, or a static one) next step.
        for (auto& [cid, e] : colliders)
            if (e.fixture && e.rigidId == id) {
                e.fixture = nullptr;
                e.body = nullptr;
                e.rigidId = 0;
            }
        world.DestroyBody(rigids.at(id).body);
        rigids.erase(id);
        orderStale = true;
        attachedStale = true;
        queriersStale = true;
    }

    void refreshOrder() {
        if (!orderStale)
            return;
        orderStale = false;
        colliderOrder.clear();
        for (auto& [id, e] : colliders)
            colliderOrder.push_back(&e);
        rigidOrder.clear();
        for (auto& [id, e] : rigids)
            rigidOrder.push_back(&e);
    }

    void refreshAttached() {
        if (!attachedStale)
            return;
        attachedStale = false;
        for (RigidEntry* r : rigidOrder)
            r->attached.clear();
        for (ColliderEntry* e : colliderOrder)
            if (auto it = e->foundRigidId ? rigids.find(e->foundRigidId) : rigids.end(); it != rigids.end())
                it->second.attached.push_back(e);
    }

    void refreshQueriers() {
        if (!queriersStale)
            return;
        queriersStale = false;
        movingTriggers.clear();
        movingSolids.clear();
        for (ColliderEntry* e : colliderOrder)
            noteQuerier(*e);
    }

    /// Marks what may have changed since the last step: everything when what a collider moves
    /// with may have, else the static colliders whose objects told of a change.
    void markChanged() {
        if (bodiesVersion != sweptBodies || engine.hierarchyVersion() != sweptHierarchy) {
            sweptBodies = bodiesVersion;
            sweptHierarchy = engine.hierarchyVersion();
            for (ColliderEntry* e : colliderOrder)
                markDirty(*e);
            attachedStale = true;
        }
        for (const GameObject* o : changedObjects)
            if (auto it = watched.find(o); it != watched.end())
                for (ColliderEntry* e : it->second)
                    markDirty(*e);
        changedObjects.clear();
    }

    /// A collider that moves with `r`, whose body the game did not move: changed when its mesh
    /// may have or a transform between it and the body did.
    static bool attachedChanged(const ColliderEntry& e, const RigidEntry& r) {
        const GameObject& own = e.collider->gameObject();
        const GameObject& body = r.rigidbody->gameObject();
        if (e.collider->shape() == ColliderShape::Mesh && own.componentsVersion() != e.meshLookup)
            return true;
        return &own != &body && chainVersionOf(own, body) != e.key.chainVersion;
    }

    void syncColliders() {
        std::sort(dirty.begin(), dirty.end(), [](auto* a, auto* b) { return a->id < b->id; });
        for (ColliderEntry* e : dirty) {
            e->dirty = false;
            std::uint64_t attachedTo = e->foundRigidId;
            syncCollider(*e);
            watch(*e, e->foundRigidId == 0);
            if (e->foundRigidId != attachedTo)
                attachedStale = true;
        }
        dirty.clear();
    }

    // --- Picking up the game's changes ---------------------------------------------------------

    static bool moved(const PlanePose& pose, const b2Body& body) {
        return distance(pose.position, body.GetPosition()) > kPoseTolerance ||
               std::abs(angleGap(body.GetAngle(), -pose.yaw)) > kPoseTolerance;
    }

    static void teleport(b2Body& body, const PlanePose& pose) {
        body.SetTransform({pose.position.x, pose.position.y},
                          body.GetAngle() + angleGap(body.GetAngle(), -pose.yaw));
        body.SetAwake(true);
    }

    /// PlanePose::of, the yaw worked out again only when the rotation is another.
    static PlanePose poseOf(RigidEntry& e, const Transform& t) {
        Vec3 p = t.position();
        Quat q = t.rotation();
        if (q.x != e.turnedTo.x || q.y != e.turnedTo.y || q.z != e.turnedTo.z || q.w != e.turnedTo.w) {
            Vec3 f = q * Vec3::forward();
            e.turnedTo = q;
            e.yaw = std::atan2(f.x, f.z);
        }
        return {{p.x, p.z}, e.yaw};
    }

    /// Returns whether the game moved the body's transform (or one above it) since the last step.
    bool syncRigidbody(RigidEntry& e, double seconds) {
        Rigidbody& rb = *e.rigidbody;
        b2Body& body = *e.body;
        b2BodyType type = rb.isKinematic ? b2_kinematicBody : b2_dynamicBody;
        if (body.GetType() != type) {
            body.SetType(type);
            e.massDirty = true;
        }
        body.SetLinearDamping(std::max(0.0f, rb.drag));
        body.SetAngularDamping(std::max(0.0f, rb.angularDrag));
        if (body.IsFixedRotation() != rb.freezeRotation) {
            body.SetFixedRotation(rb.freezeRotation);
            e.massDirty = true;
        }
        // Only a transform that changed since the body last left it can have been moved.
        std::uint64_t version = rb.transform().worldVersion();
        bool changed = version != e.worldVersion;
        e.worldVersion = version;
        PlanePose pose = changed ? poseOf(e, rb.transform()) : PlanePose{};
        bool wasMoved = changed && moved(pose, body);
        if (type == b2_kinematicBody) {
            // It follows its transform: sweep there during the step, so it pushes what is in
            // the way; a far move is a jump.
            b2Vec2 from = body.GetPosition();
            float gap = distance(pose.position, from);
            if (wasMoved && seconds > 0 && gap <= kSweepLimit) {
                float dt = static_cast<float>(seconds);
                body.SetLinearVelocity({(pose.position.x - from.x) / dt, (pose.position.y - from.y) / dt});
                body.SetAngularVelocity(angleGap(body.GetAngle(), -pose.yaw) / dt);
                e.sweepingTo = pose;
            } else {
                if (wasMoved)
                    teleport(body, pose);
                body.SetLinearVelocity({0, 0});
                body.SetAngularVelocity(0);
            }
            rb.velocitySet_ = false;
            return changed;
        }
        if (wasMoved)
            teleport(body, pose);
        if (rb.velocitySet_) {
            body.SetLinearVelocity({rb.velocity_.x, rb.velocity_.z});
            body.SetAngularVelocity(-rb.angularVelocity_ * kDegToRad);
            body.SetAwake(true);
            rb.velocitySet_ = false;
        }
        return changed;
    }

    b2Body& staticBodyFor(const GameObject& anchor) {
        StaticEntry& s = statics[&anchor];
        PlanePose pose = PlanePose::of(anchor.transform());
        if (!s.body) {
            b2BodyDef def;
            def.position.Set(pose.position.x, pose.position.y);
            def.angle = -pose.yaw;
            s.body = world.CreateBody(&def);
        } else if (moved(pose, *s.body)) {
            teleport(*s.body, pose);
        }
        return *s.body;
    }

    static const MeshRenderer* meshOf(ColliderEntry& e) {
        const GameObject& o = e.collider->gameObject();
        if (o.componentsVersion() != e.meshLookup) {
            e.mesh = o.getComponent<MeshRenderer>();
            e.meshLookup = o.componentsVersion();
        }
        return e.mesh;
    }

    void syncCollider(ColliderEntry& e) {
        Collider& c = *e.collider;
        ShapeFields fields = fieldsOf(c, c.shape() == ColliderShape::Mesh ? meshOf(e) : nullptr);
        std::uint64_t version = c.transform().worldVersion();
        // Not moved (nor its parents, nor a new parent), no body joined or left, same fields:
        // the fixture is as it was.
        if (e.fixture && version == e.worldVersion && bodiesVersion == e.bodiesVersion &&
            fields == e.key.fields)
            return;
        e.worldVersion = version;
        e.bodiesVersion = bodiesVersion;
        // Which rigid body it moves with changes only when one joins or leaves, or a parent changes.
        if (e.foundAtBodies != bodiesVersion || e.foundAtHierarchy != engine.hierarchyVersion()) {
            e.foundAtBodies = bodiesVersion;
            e.foundAtHierarchy = engine.hierarchyVersion();
            Rigidbody* attached = c.attachedRigidbody();
            auto rigid = attached ? rigidIds.find(attached) : rigidIds.end();
            e.foundRigidId = rigid != rigidIds.end() ? rigid->second : 0;
            e.foundRigidbody = e.foundRigidId ? attached : nullptr;
        }
        std::uint64_t rigidId = e.foundRigidId;
        Rigidbody* rb = e.foundRigidbody;
        const GameObject* anchor = rigidId ? nullptr : &c.gameObject();
        bool sameBody = e.fixture && (rigidId ? e.rigidId == rigidId : e.staticAnchor == anchor);
        ShapeKey key = shapeKeyOf(c, fields, rigidId ? rb->gameObject() : c.gameObject());
        bool unchanged = sameBody && key == e.key;
        e.key = key;
        if (unchanged) {
            if (anchor)
                followStatic(e, *anchor); // a static object the game moved
            return;
        }
        PlanePose pose = PlanePose::of(c.transform());
        if (rigidId) {
            // A sweeping kinematic body is still where it starts, its transform already where
            // the step takes it: the outline is of the transform's place, relative to that.
            const RigidEntry& r = rigids.at(rigidId);
            pose = r.sweepingTo
                       ? *r.sweepingTo
                       : PlanePose{{r.body->GetPosition().x, r.body->GetPosition().y}, -r.body->GetAngle()};
        }
        Footprint f = footprintOf(c, pose);
        if (sameBody && e.trigger == c.isTrigger() && e.footprint.near(f, kShapeTolerance)) {
            if (anchor)
                followStatic(e, *anchor);
            return;
        }
        dropFixture(e);
        e.footprint = f;
        e.trigger = c.isTrigger();
        if (f.empty())
            return;
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2FixtureDef def;
        if (f.circle) {
            circle.m_p.Set(f.centre.x, f.centre.y);
            circle.m_radius = f.radius;
            def.shape = &circle;
        } else {
            std::vector<b2Vec2> corners;
            for (Vec2 p : f.corners)
                corners.emplace_back(p.x, p.y);
            polygon.Set(corners.data(), static_cast<int32>(corners.size()));
            if (f.rounding > 0)
                polygon.m_radius = f.rounding;
            def.shape = &polygon;
        }
        def.density = 1;
        def.friction = 0.3f;
        def.isSensor = c.isTrigger();
        if (c.isTrigger()) // triggers are found by overlap queries, never by the contact solver
            def.filter.maskBits = 0;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
        b2Body& body = rigidId ? *rigids.at(rigidId).body : staticBodyFor(*anchor);
        e.fixture = body.CreateFixture(&def);
        e.body = &body;
        e.rigidId = rigidId;
        e.staticAnchor = anchor;
        queriersStale = true;
        if (anchor)
            ++statics[anchor].fixtures;
        else
            rigids.at(rigidId).massDirty = true;
        if (anchor && c.isTrigger())
            e.triggerProxy = staticTriggerTree.CreateProxy(e.fixture->GetAABB(0), &e);
    }

    void followStatic(ColliderEntry& e, const GameObject& anchor) {
        staticBodyFor(anchor);
        if (e.triggerProxy >= 0)
            staticTriggerTree.MoveProxy(e.triggerProxy, e.fixture->GetAABB(0), b2Vec2(0, 0));
    }

    void syncMass(RigidEntry& e) {
        Rigidbody& rb = *e.rigidbody;
        if (!e.massDirty && e.mass == rb.mass)
            return;
        e.massDirty = false;
        e.mass = rb.mass;
        b2Body& body = *e.body;
        if (body.GetType() != b2_dynamicBody)
            return;
        body.ResetMassData();
        b2MassData data;
        body.GetMassData(&data);
        float mass = std::max(rb.mass, 1e-3f);
        if (data.mass > 0) {
            data.I *= mass / data.mass;
            data.mass = mass;
            body.SetMassData(&data);
        }
        rb.inertia_ = std::max(body.GetInertia(), 1e-3f);
    }

    // --- After the step -------------------------------------------------------------------------

    /// Box2D caps how far a body travels in one step (b2_maxTranslation, b2_maxRotation): a
    /// sweep it cut short ends where the game put the body, or the body would stay short of its
    /// transform until the game moved it again.
    static void endSweep(RigidEntry& e) {
        if (!e.sweepingTo)
            return;
        if (moved(*e.sweepingTo, *e.body))
            teleport(*e.body, *e.sweepingTo);
        e.sweepingTo.reset();
    }

    static void writeBack(RigidEntry& e) {
        Rigidbody& rb = *e.rigidbody;
        const b2Body& body = *e.body;
        b2Vec2 v = body.GetLinearVelocity();
        rb.velocity_ = toWorld(v);
        rb.angularVelocity_ = -body.GetAngularVelocity() * kRadToDeg;
        if (body.GetType() != b2_dynamicBody)
            return;
        Transform& t = rb.transform();
        // Neither the body nor its transform moved since the last write: nothing to write.
        if (t.worldVersion() == e.writtenVersion && body.GetPosition() == e.leftAt &&
            body.GetAngle() == e.leftAngle)
            return;
        // Read before writing, while the world placement is kept: the move does not change the
        // rotation, so this is what it would read after the move.
        Vec3 now = t.position();
        Quat rotation = t.rotation();
        float turn = angleGap(poseOf(e, t).yaw, -body.GetAngle());
        b2Vec2 p = body.GetPosition();
        if (std::abs(now.x - p.x) > 1e-6f || std::abs(now.z - p.y) > 1e-6f)
            t.setPosition({p.x, now.y, p.y});
        if (std::abs(turn) > 1e-6f)
            t.setRotation(Quat::axisAngle(Vec3::up(), turn * kRadToDeg) * rotation);
        e.leftAt = p;
        e.leftAngle = body.GetAngle();
        e.writtenVersion = t.worldVersion();
    }

    /// Finds what overlaps `trigger` (a moving trigger asking Box2D's tree, or a moving solid
    /// collider asking the static trigger tree).
    struct OverlapQuery : b2QueryCallback {
        Impl* impl;
        ColliderEntry* trigger;
        std::vector<Overlap>* found;
        /// For the static trigger tree's queries.
        bool QueryCallback(int32 proxy) {
            return ReportFixture(
                static_cast<ColliderEntry*>(impl->staticTriggerTree.GetUserData(proxy))->fixture);
        }
        bool ReportFixture(b2Fixture* fixture) override {
            ColliderEntry& other = entryOf(fixture);
            b2Body* mine = trigger->body;
            b2Body* theirs = fixture->GetBody();
            if (&other == trigger || theirs == mine)
                return true;
            if (mine->GetType() == b2_staticBody && theirs->GetType() == b2_staticBody)
                return true;
            if (!b2TestOverlap(trigger->fixture->GetShape(), 0, fixture->GetShape(), 0, mine->GetTransform(),
                               theirs->GetTransform()))
                return true;
            if (trigger->id < other.id)
                found->push_back({{trigger->id, other.id}, trigger->collider, other.collider});
            else
                found->push_back({{other.id, trigger->id}, other.collider, trigger->collider});
            return true;
        }
    };

    /// Sorts a collider into the lists that findOverlaps asks from.
    void noteQuerier(ColliderEntry& e) {
        if (!e.fixture)
            return;
        bool moving = e.body->GetType() != b2_staticBody;
        if (moving)
            (e.trigger ? movingTriggers : movingSolids).push_back(&e);
    }

    void findOverlaps() {
        found.clear();
        OverlapQuery query;
        query.impl = this;
        query.found = &found;
        auto ask = [&](ColliderEntry* e) {
            query.trigger = e;
            if (e->trigger)
                world.QueryAABB(&query, e->fixture->GetAABB(0));
            else
                staticTriggerTree.Query(&query, e->fixture->GetAABB(0));
        };
        // A static trigger meets only what moves: moving triggers ask Box2D's tree for whatever is
        // on them, moving solid colliders ask the tree of static triggers (which holds nothing
        // else, while a large trigger's box in Box2D's tree holds much of the level).
        for (ColliderEntry* e : movingTriggers)
            ask(e);
        for (ColliderEntry* e : movingSolids)
            ask(e);
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end(), [](auto& x, auto& y) { return x.key == y.key; }),
                    found.end());
        // Enters and stays in key order, then the exits in key order.
        auto was = overlaps.begin();
        for (const Overlap& o : found) {
            while (was != overlaps.end() && was->key < o.key)
                ++was;
            bool stays = was != overlaps.end() && was->key == o.key;
            triggerEvents.push_back({stays ? TriggerPhase::Stay : TriggerPhase::Enter, o.key.first,
                                     o.key.second, o.colliderA, o.colliderB});
        }
        auto now = found.begin();
        for (const Overlap& o : overlaps) {
            while (now != found.end() && now->key < o.key)
                ++now;
            if (now == found.end() || now->key != o.key)
                triggerEvents.push_back(
                    {TriggerPhase::Exit, o.key.first, o.key.second, o.colliderA, o.colliderB});
        }
        std::swap(overlaps, found);
    }

    // --- Validation -----------------------------------------------------------------------------

    struct Problems {
        std::vector<std::string> list;
        void expect(bool ok, const ColliderEntry* e, const char* what) {
            if (!ok)
                list.push_back(
                    (e ? "collider " + std::to_string(e->id) + " (" + e->collider->gameObject().path() + "): "
                       : std::string()) +
                    what);
        }
    };

    /// `outline`: whether to work the outline out again too, the costly part.
    void validateEntry(const ColliderEntry& e, bool outline, Problems& p) const {
        const Collider& c = *e.collider;
        p.expect(!e.dirty, &e, "still marked dirty after the step");
        const Rigidbody* attached = c.attachedRigidbody();
        auto rigid = attached ? rigidIds.find(attached) : rigidIds.end();
        const std::uint64_t rigidId = rigid != rigidIds.end() ? rigid->second : 0;
        p.expect(e.foundRigidId == rigidId, &e, "moves with another rigid body than the cached one");
        p.expect(e.foundRigidbody == (rigidId ? attached : nullptr), &e,
                 "cached rigid body pointer is stale");
        p.expect(e.watched == (rigidId == 0), &e,
                 "watched though it moves with a body, or not though static");
        const GameObject& own = c.gameObject();
        if (c.shape() == ColliderShape::Mesh && e.meshLookup == own.componentsVersion())
            p.expect(e.mesh == own.getComponent<MeshRenderer>(), &e, "cached mesh renderer is stale");
        const GameObject& bodyObject = rigidId ? attached->gameObject() : own;
        const ShapeFields fields =
            fieldsOf(c, c.shape() == ColliderShape::Mesh ? own.getComponent<MeshRenderer>() : nullptr);
        // A mesh renderer's own fields are read when the collider syncs, not watched (as documented).
        if (fields != e.key.fields) {
            p.expect(c.shape() == ColliderShape::Mesh, &e,
                     "its fields changed but the world kept the old ones");
            return;
        }
        if (!e.fixture) {
            p.expect(e.triggerProxy < 0, &e, "in the static trigger tree without a fixture");
            p.expect(footprintOf(c, PlanePose::of(c.transform())).empty(), &e,
                     "has an outline but no fixture");
            return;
        }
        p.expect(e.key.chainVersion == chainVersionOf(own, bodyObject), &e,
                 "a transform between it and its body changed unnoticed");
        p.expect(e.rigidId == rigidId, &e, "its fixture is on another rigid body");
        p.expect(e.staticAnchor == (rigidId ? nullptr : &own), &e,
                 "its static body belongs to another object");
        const b2Body* body = nullptr;
        if (rigidId)
            body = rigids.at(rigidId).body;
        else if (auto s = statics.find(&own); s != statics.end())
            body = s->second.body;
        p.expect(body && e.body == body && e.fixture->GetBody() == body, &e,
                 "its fixture is not on its body");
        if (!body)
            return;
        PlanePose pose{{body->GetPosition().x, body->GetPosition().y}, -body->GetAngle()};
        if (!rigidId)
            p.expect(!moved(PlanePose::of(own.transform()), *body), &e,
                     "its static body is not where its object is");
        constexpr float kRoundOff = 1e-3f; // transforms composed in another order
        p.expect(!outline || e.footprint.near(footprintOf(c, pose), kRoundOff), &e,
                 "its outline is not the one its placement gives");
        p.expect(e.trigger == c.isTrigger() && e.fixture->IsSensor() == e.trigger, &e,
                 "trigger flag is stale");
        p.expect((e.triggerProxy >= 0) == (!rigidId && e.trigger), &e,
                 "in the static trigger tree or not, wrongly");
    }

    /// Every outline, or with `staticShare` n > 1 those of moving colliders and each n-th static
    /// one, another share each call: what a check after every step can afford in a level of
    /// thousands of static colliders, which still meets every one within n steps.
    std::vector<std::string> validate(std::uint64_t staticShare = 1) const {
        ++validations;
        Problems p;
        p.expect(dirty.empty(), nullptr, "colliders still waiting to be synced after the step");
        p.expect(colliderIds.size() == colliders.size() && rigidIds.size() == rigids.size(), nullptr,
                 "ids and entries differ in number");
        // One walk in id order, which is the order of every list kept.
        std::size_t at = 0, triggers = 0, solids = 0, attachedCount = 0;
        for (auto& [id, e] : colliders) {
            auto known = colliderIds.find(e.collider);
            p.expect(known != colliderIds.end() && known->second == id, &e, "its id leads to another entry");
            validateEntry(e, e.foundRigidId != 0 || (id + validations) % staticShare == 0, p);
            p.expect(orderStale || (at < colliderOrder.size() && colliderOrder[at] == &e), &e,
                     "the collider order is stale");
            ++at;
            attachedCount += e.foundRigidId != 0;
            if (queriersStale || !e.fixture || e.body->GetType() == b2_staticBody)
                continue;
            auto& list = e.trigger ? movingTriggers : movingSolids;
            std::size_t& next = e.trigger ? triggers : solids;
            p.expect(next < list.size() && list[next] == &e, &e, "the moving triggers or solids are stale");
            ++next;
        }
        p.expect(queriersStale || (triggers == movingTriggers.size() && solids == movingSolids.size()),
                 nullptr, "the moving triggers or solids hold a collider too many");
        std::size_t listed = 0;
        for (auto& [rid, r] : rigids) {
            auto known = rigidIds.find(r.rigidbody);
            p.expect(known != rigidIds.end() && known->second == rid, nullptr,
                     "a rigid body's id leads to another entry");
            const b2BodyType type = r.rigidbody->isKinematic ? b2_kinematicBody : b2_dynamicBody;
            p.expect(r.body->GetType() == type, nullptr, "a rigid body's kind is stale");
            if (attachedStale)
                continue;
            // Each listed collider moves with it, in id order; with the count below, every one is listed.
            for (std::size_t k = 0; k < r.attached.size(); ++k)
                p.expect(r.attached[k]->foundRigidId == rid &&
                             (k == 0 || r.attached[k - 1]->id < r.attached[k]->id),
                         r.attached[k], "listed under another rigid body, or out of order");
            listed += r.attached.size();
        }
        p.expect(attachedStale || listed == attachedCount, nullptr,
                 "a collider missing from its rigid body's list");
        p.expect(orderStale || (at == colliderOrder.size() && rigidOrder.size() == rigids.size()), nullptr,
                 "the orders hold an entry too many");
        for (auto& [anchor, body] : statics) {
            int fixtures = 0;
            for (const b2Fixture* f = body.body->GetFixtureList(); f; f = f->GetNext())
                ++fixtures;
            p.expect(body.fixtures == fixtures && fixtures > 0, nullptr,
                     "a static body's fixture count is off");
        }
        for (auto& [object, list] : watched)
            for (const ColliderEntry* e : list)
                p.expect(&e->collider->gameObject() == object && e->watched, e,
                         "watched under another object");
        return std::move(p.list);
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add(Collider& collider) {
    impl_->addCollider(collider);
}
void PhysicsWorld::remove(Collider& collider) {
    impl_->removeCollider(collider);
}
void PhysicsWorld::reshaped(Collider& collider) {
    impl_->reshapeCollider(collider);
}
void PhysicsWorld::add(Rigidbody& body) {
    impl_->addRigidbody(body);
}
void PhysicsWorld::remove(Rigidbody& body) {
    impl_->removeRigidbody(body);
}

std::optional<PhysicsWorld::RayHit> PhysicsWorld::raycast(Vec3 from, Vec3 to, const Rigidbody* ignore,
                                                          const RayFilter& accept) const {
    const b2Vec2 a(from.x, from.z), b(to.x, to.z);
    struct Nearest : b2RayCastCallback {
        const b2Body* skip = nullptr;
        const RayFilter* accept = nullptr;
        float length = 0, y = 0;
        std::optional<RayHit> hit;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float at) override {
            if (f->IsSensor() || Impl::entryOf(f).trigger || f->GetBody() == skip)
                return -1;
            RayHit h{Impl::entryOf(f).collider, at * length, toWorld(p, y)};
            if (*accept && !(*accept)(h))
                return -1;
            hit = h;
            return at;
        }
    } nearest;
    nearest.accept = &accept;
    nearest.length = b2Distance(a, b);
    nearest.y = from.y;
    if (ignore)
        if (auto it = impl_->rigidIds.find(ignore); it != impl_->rigidIds.end())
            nearest.skip = impl_->rigids.at(it->second).body;
    if (b2DistanceSquared(a, b) < 1e-12f)
        return std::nullopt;
    impl_->world.RayCast(&nearest, a, b);
    return nearest.hit;
}

std::size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

std::vector<std::string> PhysicsWorld::validate() const {
    return impl_->validate();
}

const PhysicsWorld::Timings& PhysicsWorld::timings() const {
    return impl_->timings;
}

void PhysicsWorld::step(double seconds) {
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); };
    Impl& w = *impl_;
    auto begin = Clock::now();
    w.refreshOrder();
    w.markChanged();
    w.refreshAttached();
    for (Impl::RigidEntry* r : w.rigidOrder) {
        // Moving a body leaves its colliders' outlines as they were, unless it was scaled or tilted.
        bool reframed = false;
        if (w.syncRigidbody(*r, seconds)) {
            BodyFrame frame = bodyFrameOf(r->rigidbody->transform());
            reframed = frame != r->frame;
            r->frame = frame;
        }
        for (Impl::ColliderEntry* e : r->attached)
            if (reframed || Impl::attachedChanged(*e, *r))
                w.markDirty(*e);
    }
    w.syncColliders();
    w.refreshQueriers();
    for (Impl::RigidEntry* e : w.rigidOrder)
        w.syncMass(*e);
    if (seconds > 0) {
        int substeps = std::clamp(static_cast<int>(std::ceil(seconds / kMaxSubstep - 1e-9)), 1, kMaxSubsteps);
        float h = static_cast<float>(seconds / substeps);
        for (int i = 0; i < substeps; ++i) {
            for (Impl::RigidEntry* e : w.rigidOrder) {
                Rigidbody& rb = *e->rigidbody;
                if (e->body->GetType() != b2_dynamicBody)
                    continue;
                if (rb.force_.x != 0 || rb.force_.y != 0)
                    e->body->ApplyForceToCenter({rb.force_.x, rb.force_.y}, true);
                if (rb.torque_ != 0)
                    e->body->ApplyTorque(-rb.torque_, true);
            }
            auto solving = Clock::now();
            w.world.Step(h, 8, 3);
            w.timings.box2dSeconds += since(solving);
        }
        for (Impl::RigidEntry* e : w.rigidOrder) {
            Impl::endSweep(*e);
            Impl::writeBack(*e);
            e->worldVersion = e->rigidbody->transform().worldVersion();
        }
        w.findOverlaps();
    }
    for (Impl::RigidEntry* e : w.rigidOrder) {
        e->rigidbody->force_ = {};
        e->rigidbody->torque_ = 0;
    }
    w.timings.stepSeconds += since(begin);
    if constexpr (kChecks) {
        const std::vector<std::string> problems = w.validate(16);
        PARKING_CHECK(problems.empty(), problems.empty() ? "" : problems.front().c_str());
    }
}

namespace {

/// The objects whose components hear about a collider: its own and its rigid body's.
template <class F> void forEachReceiver(Collider& collider, F&& hook) {
    GameObject* own = &collider.gameObject();
    Rigidbody* rb = collider.attachedRigidbody();
    GameObject* bodyObject = rb ? &rb->gameObject() : nullptr;
    for (GameObject* object : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!object)
            continue;
        for (auto& component : std::vector(object->components()))
            if (component->isActiveAndEnabled() && !component->destroyed())
                hook(*component);
    }
}

Collision collisionWith(Collider& other, const std::vector<b2Vec2>& points, b2Vec2 normal, b2Vec2 relative,
                        float height) {
    Collision c;
    c.gameObject = &other.gameObject();
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    for (b2Vec2 p : points)
        c.contacts.push_back({toWorld(p, height), toWorld(normal)});
    c.relativeVelocity = toWorld(relative);
    return c;
}

} // namespace

void PhysicsWorld::dispatchContacts() {
    Impl& w = *impl_;
    auto hits = std::move(w.hits);
    auto triggers = std::move(w.triggerEvents);
    w.hits.clear();
    w.triggerEvents.clear();
    for (auto& hit : hits) {
        if (!w.alive(hit.a) || !w.alive(hit.b))
            continue;
        float heightA = hit.colliderA->transform().position().y;
        Collision forA =
            collisionWith(*hit.colliderB, hit.points, -hit.normal, hit.velocityA - hit.velocityB, heightA);
        forEachReceiver(*hit.colliderA, [&](Component& c) { c.onCollisionEnter(forA); });
        if (!w.alive(hit.a) || !w.alive(hit.b))
            continue;
        float heightB = hit.colliderB->transform().position().y;
        Collision forB =
            collisionWith(*hit.colliderA, hit.points, hit.normal, hit.velocityB - hit.velocityA, heightB);
        forEachReceiver(*hit.colliderB, [&](Component& c) { c.onCollisionEnter(forB); });
    }
    for (auto& event : triggers) {
        for (int side = 0; side < 2; ++side) {
            if (!w.alive(event.a) || !w.alive(event.b))
                break;
            Collider& self = side == 0 ? *event.colliderA : *event.colliderB;
            Collider& other = side == 0 ? *event.colliderB : *event.colliderA;
            forEachReceiver(self, [&](Component& c) {
                switch (event.phase) {
                case TriggerPhase::Enter:
                    c.onTriggerEnter(other);
                    break;
                case TriggerPhase::Stay:
                    c.onTriggerStay(other);
                    break;
                case TriggerPhase::Exit:
                    c.onTriggerExit(other);
                    break;
                }
            });
        }
    }
}

} // namespace engine
