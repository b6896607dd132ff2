// Ground that lies in layers a few millimetres apart (grass, a car park's asphalt, paint over it,
// a see-through glow between) keeps its order into the distance, in the 24-bit depth buffer a
// desktop gives and in the 16-bit one many phones' browsers give, where the layers are equally
// deep from a few metres out.

#include "window/TestScenes.h"
#include "window/WindowFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <cmath>
#include <string>

using namespace engine;
using namespace testing_support;

namespace {

constexpr Color kGrass{0.33f, 0.6f, 0.28f, 1}, kAsphalt{0.22f, 0.23f, 0.25f, 1},
    kPaint{0.95f, 0.95f, 0.9f, 1};

// As the levels lay them: grass at 0, a car park's surface 4 mm over it, a paint stripe along its
// middle at 2 cm, a line across it far off at 2.5 cm, and a see-through glow at 1.2 cm across a
// stretch of it, under the stripe.
void buildLayers(Scene& s) {
    GameObject& cam = s.createObject("Main Camera");
    cam.transform().setPosition({0, 3, 0});
    cam.transform().setEulerAngles({6, 0, 0});
    cam.addComponent<Camera>();
    GameObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<Light>();
    mesh(s, "Grass", MeshShape::Plane, {0, 0, 150}, {600, 1, 600}, kGrass);
    mesh(s, "Asphalt", MeshShape::Plane, {0, 0.004f, 155}, {24, 1, 300}, kAsphalt);
    mesh(s, "Stripe", MeshShape::Plane, {0, 0.02f, 155}, {1.2f, 1, 300}, kPaint);
    mesh(s, "Line", MeshShape::Plane, {0, 0.025f, 150}, {24, 1, 2}, kPaint);
    mesh(s, "Glow", MeshShape::Plane, {0, 0.012f, 30}, {16, 1, 20}, {0.2f, 0.9f, 0.4f, 0.45f});
}

class GroundLayersTest : public WindowFixture {
protected:
    void checkLayers();
};

TEST_F(GroundLayersTest, RoadPaintAndGlowStayOverTheGrassIntoTheDistanceWith24And16DepthBits) {
    t->scenes().setBuildList({{0, "Layers", buildLayers}});
    t->startScene(0);
    for (int bits : {24, 16}) {
        SCOPED_TRACE(std::to_string(bits) + " depth bits");
        window.reset();
        window::WindowOptions options;
        options.depthBits = bits;
        open(options);
        if (window->depthBits() != bits)
            GTEST_SKIP() << "the platform gave " << window->depthBits() << " depth bits for " << bits;
        checkLayers();
    }
}

void GroundLayersTest::checkLayers() {
    frames(2);
    const Picture p = shot("layers");
    const Camera& camera = *t->find("Main Camera")->getComponent<Camera>();
    const float aspect = static_cast<float>(p.width) / static_cast<float>(p.height);
    auto seen = [&](Vec3 world) {
        const Vec3 v = camera.viewportPoint(world, aspect);
        return p.at(v.x * static_cast<float>(p.width), v.y * static_cast<float>(p.height));
    };
    // Grass is green over blue however far the fog has faded it; asphalt is bluish grey.
    auto grass = [](Color c) { return c.g > c.b + 0.01f; };
    auto underGlow = [](float x, float z) { return std::abs(x) < 8 && z > 19 && z < 41; };
    const Color paint = seen({0, 0.02f, 12});
    for (float z = 15; z <= 250; z += 5) {
        SCOPED_TRACE("at " + std::to_string(static_cast<int>(z)) + " m");
        for (float x : {-10.0f, -5.0f, 5.0f, 10.0f})
            if (!underGlow(x, z)) {
                EXPECT_FALSE(grass(seen({x, 0.004f, z}))) << "grass shows through the asphalt at x " << x;
            }
        if (z <= 120) {
            const Color stripe = seen({0, 0.02f, z});
            EXPECT_GT(stripe.r, seen({5, 0.004f, z}).r + 0.3f) << "the paint shows over the asphalt";
            EXPECT_NEAR(stripe.g - stripe.r, paint.g - paint.r, 0.02f)
                << "the glow under the paint does not tint it";
        }
    }
    // The glow tints the asphalt it lies on, from near and far.
    for (float z : {21.0f, 30.0f, 39.0f}) {
        const Color glowing = seen({-5, 0.012f, z}), bare = seen({-10, 0.004f, z});
        EXPECT_GT(glowing.g - glowing.r, bare.g - bare.r + 0.1f) << "the glow at " << z << " m";
    }
}

} // namespace
