// A translucent panel over the whole screen is mixed into the scene's own colours instead of
// blended over it: the picture must be the one the blend would give, sky, ground, see-through
// meshes and all.

#include "window/TestScenes.h"
#include "window/WindowFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Widgets.h"

#include <cstdlib>

using namespace engine;
using namespace testing_support;

namespace {

class VeilTest : public WindowFixture {};

void buildVeiled(Scene& s) {
    GameObject& cam = s.createObject("Main Camera");
    cam.transform().setPosition({0, 4, -12});
    cam.transform().setEulerAngles({8, 0, 0});
    cam.addComponent<Camera>();
    s.createObject("Sun").addComponent<Light>();
    mesh(s, "Ground", MeshShape::Plane, {0, 0, 60}, {120, 1, 120}, Color::white(), "grass");
    mesh(s, "Car", MeshShape::Box, {0, 1, 0}, {2, 2, 4}, {0.85f, 0.12f, 0.15f, 1});
    mesh(s, "Glass", MeshShape::Box, {3, 1, 2}, {2, 2, 2}, {0.2f, 0.5f, 0.95f, 0.5f}); // see-through
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& veil = canvas.createChild("Veil");
    auto& r = veil.addComponent<UiRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.size = {0, 0};
    veil.addComponent<Image>().color = {0.1f, 0.15f, 0.3f, 0.6f};
}

TEST_F(VeilTest, AFullScreenPanelMixedIntoTheSceneLooksAsItDoesBlendedOverIt) {
    t->scenes().setBuildList({{0, "Veiled", buildVeiled}});
    t->startScene(0);
    open();
    frames(2);
    Picture mixed = shot("mixed");
    // Short of the right edge, the panel is blended over the picture instead.
    t->find("Canvas/Veil")->getComponent<UiRect>()->anchorMax = {0.98f, 1};
    frames(1);
    Picture blended = shot("blended");
    ASSERT_EQ(mixed.width, blended.width);
    ASSERT_EQ(mixed.height, blended.height);
    int worst = 0;
    for (int y = 0; y < mixed.height; ++y)
        for (int x = 0; x < mixed.width * 97 / 100; ++x)
            for (int c = 0; c < 3; ++c) {
                std::size_t i = (static_cast<std::size_t>(y) * mixed.width + x) * 3 + c;
                int d = std::abs(mixed.rgb[i] - blended.rgb[i]);
                worst = std::max(worst, d);
            }
    EXPECT_LE(worst, 2) << "rounded once instead of twice, no more";
    // The right edge, outside the shortened panel, shows the scene unveiled: the test compared
    // two different ways of drawing, not one.
    EXPECT_GT(mixed.at(static_cast<float>(mixed.width) - 2, 300).b, 0.0f);
    EXPECT_NE(mixed.at(static_cast<float>(mixed.width) - 2, 300).r,
              blended.at(static_cast<float>(mixed.width) - 2, 300).r);
}

} // namespace
