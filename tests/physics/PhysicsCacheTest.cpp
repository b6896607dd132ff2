// The physics world's caches against a world built afresh: seeded random changes (moves, new
// outlines, new parents, scaling, disabling, deactivating, removing, bodies joining and leaving)
// to one world, which steps as the game steps it, and after every round a second world built
// from the same objects. Both must give the same outlines in the same places (rays across the
// level), the same trigger overlaps and the same kinematic poses, and validate() must find the
// first world's caches as it would build them.
//
// Bodies are static or kinematic: a dynamic body's motion depends on Box2D's own contact
// history, which a fresh world lacks, while everything this layer caches is exercised.

#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// Every trigger overlap heard, as "object|other".
struct Overlaps : Component {
    std::set<std::string>* heard = nullptr;
    void onTriggerEnter(Collider& other) override { note(other); }
    void onTriggerStay(Collider& other) override { note(other); }
    void note(Collider& other) {
        if (heard)
            heard->insert(gameObject().path() + "|" + other.gameObject().path());
    }
};

class Chaos {
public:
    explicit Chaos(std::uint32_t seed) : rng_(seed) {}

    float uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(rng_); }
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    bool chance(float p) { return uniform(0, 1) < p; }

private:
    std::mt19937 rng_;
};

class PhysicsCacheTest : public ::testing::TestWithParam<std::uint32_t> {
protected:
    PhysicsCacheTest() : chaos(GetParam()) {}

    GameObject& make(GameObject* parent) {
        const std::string name = "O" + std::to_string(nextName++);
        GameObject& o = parent ? parent->createChild(name) : a->activeScene().createObject(name);
        o.transform().setLocalPosition(parent ? Vec3{uniform(-2, 2), 0, uniform(-2, 2)}
                                              : Vec3{uniform(-12, 12), 0, uniform(-12, 12)});
        o.transform().setLocalEulerAngles({0, uniform(-180, 180), 0});
        switch (chaos.below(3)) {
        case 0:
            o.addComponent<BoxCollider>().setSize({uniform(0.2f, 3), 1, uniform(0.2f, 3)});
            break;
        case 1:
            o.addComponent<SphereCollider>().setRadius(uniform(0.2f, 1.5f));
            break;
        default: {
            auto& capsule = o.addComponent<CapsuleCollider>();
            capsule.setRadius(uniform(0.2f, 0.8f));
            capsule.setHeight(uniform(1, 4));
            capsule.setDirection(chaos.chance(0.5f) ? 2 : 1);
        }
        }
        o.getComponent<Collider>()->setTrigger(chaos.chance(0.3f));
        o.addComponent<Overlaps>().heard = &heardA;
        objects.push_back(&o);
        return o;
    }

    void build() {
        for (int i = 0; i < 6; ++i) {
            GameObject& body = make(nullptr);
            body.addComponent<Rigidbody>().isKinematic = true;
            if (chaos.chance(0.6f))
                make(&body);
        }
        for (int i = 0; i < 10; ++i) {
            GameObject& fixed = make(nullptr);
            if (chaos.chance(0.4f))
                make(&fixed);
        }
    }

    GameObject& any() { return *objects[chaos.below(objects.size())]; }

    /// One random change the game could make between two steps.
    std::string change() {
        GameObject& o = any();
        std::ostringstream what;
        what << o.path() << ": ";
        switch (chaos.below(9)) {
        case 0:
        case 1: { // kinematic bodies sweep, static ones jump; some moves are long
            const float reach = chaos.chance(0.2f) ? 6.0f : 0.5f;
            Vec3 p = o.transform().localPosition() + Vec3{uniform(-reach, reach), 0, uniform(-reach, reach)};
            o.transform().setLocalPosition(p);
            o.transform().setLocalEulerAngles({0, uniform(-180, 180), 0});
            what << "moved";
            break;
        }
        case 2: {
            Collider& c = *o.getComponent<Collider>();
            if (auto* box = dynamic_cast<BoxCollider*>(&c))
                box->setSize({uniform(0, 3), 1, uniform(0.2f, 3)}); // sometimes without area
            else if (auto* sphere = dynamic_cast<SphereCollider*>(&c))
                sphere->setRadius(uniform(0.1f, 1.5f));
            else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c))
                capsule->setDirection(static_cast<int>(chaos.below(3)));
            if (chaos.chance(0.5f))
                c.setCenter({uniform(-1, 1), 0, uniform(-1, 1)});
            if (chaos.chance(0.3f))
                c.setTrigger(!c.isTrigger());
            what << "reshaped";
            break;
        }
        case 3: { // a leaf goes under another object, or becomes a root
            if (!o.children().empty())
                return what.str() + "kept (has children)";
            GameObject& to = any();
            bool cycle = false;
            for (GameObject* up = &to; up; up = up->parent())
                cycle |= up == &o;
            o.setParent(cycle || chaos.chance(0.3f) ? nullptr : &to);
            what << "reparented";
            break;
        }
        case 4:
            o.transform().setLocalScale(Vec3{1, 1, 1} * uniform(0.5f, 2));
            what << "scaled";
            break;
        case 5: {
            Collider& c = *o.getComponent<Collider>();
            c.setEnabled(!c.enabled());
            what << "collider switched";
            break;
        }
        case 6:
            o.setActive(!o.activeSelf());
            what << "object switched";
            break;
        case 7: // a body joins or leaves
            if (auto* rb = o.getComponent<Rigidbody>())
                a->destroy(*rb);
            else
                o.addComponent<Rigidbody>().isKinematic = true;
            what << "body switched";
            break;
        default: { // removed, and another comes
            if (!o.children().empty())
                return what.str() + "kept (has children)";
            std::erase(objects, &o);
            a->destroy(o);
            make(chaos.chance(0.3f) ? &any() : nullptr);
            what << "replaced";
        }
        }
        return what.str();
    }

    /// The same objects in a new engine, as a scene builder would make them.
    void copy(const GameObject& from, GameObject* parent) {
        if (from.destroyRequested())
            return;
        GameObject& to =
            parent ? parent->createChild(from.name()) : (*b)->activeScene().createObject(from.name());
        to.transform().setLocalPosition(from.transform().localPosition());
        to.transform().setLocalRotation(from.transform().localRotation());
        to.transform().setLocalScale(from.transform().localScale());
        for (const auto& component : from.components()) {
            if (component->destroyed())
                continue;
            Component* made = nullptr;
            if (auto* box = dynamic_cast<const BoxCollider*>(component.get())) {
                auto& c = to.addComponent<BoxCollider>();
                c.setSize(box->size());
                made = &c;
            } else if (auto* sphere = dynamic_cast<const SphereCollider*>(component.get())) {
                auto& c = to.addComponent<SphereCollider>();
                c.setRadius(sphere->radius());
                made = &c;
            } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(component.get())) {
                auto& c = to.addComponent<CapsuleCollider>();
                c.setRadius(capsule->radius());
                c.setHeight(capsule->height());
                c.setDirection(capsule->direction());
                made = &c;
            } else if (auto* rb = dynamic_cast<const Rigidbody*>(component.get())) {
                auto& r = to.addComponent<Rigidbody>();
                r.isKinematic = rb->isKinematic;
                made = &r;
            } else if (dynamic_cast<const Overlaps*>(component.get())) {
                to.addComponent<Overlaps>().heard = &heardB;
            }
            if (auto* c = dynamic_cast<const Collider*>(component.get())) {
                auto& mine = static_cast<Collider&>(*made);
                mine.setCenter(c->center());
                mine.setTrigger(c->isTrigger());
            }
            if (made)
                made->setEnabled(component->enabled());
        }
        for (const auto& child : from.children())
            copy(*child, &to);
        to.setActive(from.activeSelf());
    }

    /// Rays across the level, both ways: what each meets first and how far.
    struct Ray {
        std::string from, met;
        float distance = 0;
    };
    static std::vector<Ray> rays(Engine& e) {
        std::vector<Ray> seen;
        for (float along = -16; along <= 16; along += 0.7f)
            for (auto [from, to] : {std::pair{Vec3{-20, 0, along}, Vec3{20, 0, along}},
                                    std::pair{Vec3{along, 0, -20}, Vec3{along, 0, 20}},
                                    std::pair{Vec3{20, 0, along}, Vec3{-20, 0, along}}}) {
                auto hit = e.physics().raycast(from, to);
                seen.push_back({std::to_string(from.x) + "," + std::to_string(from.z),
                                hit ? hit->collider->gameObject().path() : "nothing",
                                hit ? hit->distance : 0});
            }
        return seen;
    }

    /// The rays that meet another collider, or the same one elsewhere, as "from: fresh / cached".
    /// An outline is kept while within 0.1 mm of the one its placement gives, and a ray grazing
    /// a corner magnifies that: 5 mm is where a stale outline starts.
    static std::vector<std::string> differences(const std::vector<Ray>& fresh,
                                                const std::vector<Ray>& cached) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < fresh.size() && i < cached.size(); ++i)
            if (fresh[i].met != cached[i].met || std::abs(fresh[i].distance - cached[i].distance) > 5e-3f)
                out.push_back(fresh[i].from + ": " + fresh[i].met + " at " +
                              std::to_string(fresh[i].distance) + " / " + cached[i].met + " at " +
                              std::to_string(cached[i].distance));
        return out;
    }

    static std::vector<std::string> kinematicPoses(Engine& e) {
        std::vector<std::string> poses;
        for (const auto& root : e.activeScene().roots())
            if (root->getComponent<Rigidbody>()) {
                Vec3 p = root->transform().position();
                std::ostringstream line;
                line.precision(3);
                line << std::fixed << root->path() << " " << p.x << "," << p.z;
                poses.push_back(line.str());
            }
        return poses;
    }

    float uniform(float from, float to) { return chaos.uniform(from, to); }

    Chaos chaos;
    int nextName = 0;
    std::vector<GameObject*> objects;
    std::set<std::string> heardA, heardB;
    testing_support::TestEngine a;
    std::unique_ptr<testing_support::TestEngine> b;
};

TEST_P(PhysicsCacheTest, TheCachedWorldMatchesOneBuiltAfreshAfterEveryRound) {
    build();
    a.driver.frame();
    std::vector<std::string> log;
    for (int round = 0; round < 120; ++round) {
        const int changes = 1 + static_cast<int>(chaos.below(4));
        for (int i = 0; i < changes; ++i)
            log.push_back(change());
        a.driver.frame(); // the step sweeps and syncs; destroys happen at the frame's end
        heardA.clear();
        a.driver.frame();
        SCOPED_TRACE("round " + std::to_string(round) + ", last change " + log.back());
        const std::vector<std::string> problems = a->physics().validate();
        ASSERT_EQ(problems, std::vector<std::string>{});

        b = std::make_unique<testing_support::TestEngine>();
        heardB.clear();
        for (const auto& root : a->activeScene().roots())
            copy(*root, nullptr);
        b->driver.frame(); // the first step of a fresh world hears every overlap as an enter
        ASSERT_EQ((*b)->physics().colliderCount(), a->physics().colliderCount());
        ASSERT_EQ(differences(rays(**b), rays(*a)), std::vector<std::string>{});
        ASSERT_EQ(heardB, heardA);
        ASSERT_EQ(kinematicPoses(**b), kinematicPoses(*a));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PhysicsCacheTest, ::testing::Range(1u, 9u));

} // namespace
