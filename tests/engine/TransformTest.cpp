#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// World placement is kept between reads: every change above an object (a move, turn or scale of
// any ancestor, a new parent) must reach it, and nothing else may change its world version.
TEST(Transform, AKeptWorldPlacementFollowsEveryChangeAboveIt) {
    testing_support::TestEngine t;
    Scene& scene = t->activeScene();
    GameObject& root = scene.createObject("Root");
    GameObject& middle = root.createChild("Middle");
    GameObject& leaf = middle.createChild("Leaf");
    GameObject& other = scene.createObject("Other");
    middle.transform().setLocalPosition({0, 0, 2});
    leaf.transform().setLocalPosition({1, 0, 0});
    Transform& l = leaf.transform();
    expectNear(l.position(), {1, 0, 2});
    std::uint64_t version = l.worldVersion();
    EXPECT_EQ(l.worldVersion(), version) << "reading changes nothing";
    other.transform().setPosition({5, 5, 5});
    EXPECT_EQ(l.worldVersion(), version) << "an unrelated object moved";

    auto changed = [&] {
        bool moved = l.worldVersion() != version;
        version = l.worldVersion();
        return moved;
    };
    root.transform().setPosition({10, 0, 0});
    EXPECT_TRUE(changed());
    expectNear(l.position(), {11, 0, 2});
    root.transform().setLocalEulerAngles({0, 90, 0}); // x turns to -z, z to x
    EXPECT_TRUE(changed());
    expectNear(l.position(), {12, 0, -1});
    expectNear(l.forward(), {1, 0, 0});
    middle.transform().setLocalScale({2, 3, 1});
    EXPECT_TRUE(changed());
    expectNear(l.position(), {12, 0, -2});
    expectNear(l.lossyScale(), {2, 3, 1});
    expectNear(l.transformPoint({0, 1, 0}), {12, 3, -2});
    expectNear(l.inverseTransformPoint({12, 3, -2}), {0, 1, 0});

    other.transform().setPosition({-4, 0, 0});
    Vec3 before = l.position();
    middle.setParent(&other); // keeps its world placement, under a new parent
    EXPECT_TRUE(changed());
    expectNear(l.position(), before);
    other.transform().setPosition({0, 0, 0});
    EXPECT_TRUE(changed());
    expectNear(l.position(), before + Vec3{4, 0, 0});
    root.transform().setPosition({100, 0, 0});
    EXPECT_FALSE(changed()) << "its old parent is no longer above it";
}

} // namespace
