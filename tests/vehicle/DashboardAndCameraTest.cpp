#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Render.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/vehicle/DashboardButtons.h"
#include "platform/vehicle/DriverControls.h"
#include "platform/vehicle/DrivingCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleControls.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The game extends the buttons through their hooks; these stand in for it.
struct RecordingGearButton : GearButton {
    // Kept in call order, so a test can check both how often the hook ran and what it was told.
    std::vector<Gear> gears;
    void onGearChanged(VehicleController&, Gear gear) override { gears.push_back(gear); }
};
struct RecordingHeadlightButton : HeadlightButton {
    std::vector<Headlights> lights;
    void onHeadlightsChanged(VehicleController&, Headlights l) override { lights.push_back(l); }
};
struct RecordingIndicatorButton : IndicatorButton {
    std::vector<Indicators> seen;
    void onIndicatorsChanged(VehicleController&, Indicators i) override { seen.push_back(i); }
};

class DashboardTest : public ::testing::Test {
protected:
    DashboardTest() {
        car = &scene().createObject("Car");
        car->addComponent<BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
        car->addComponent<Rigidbody>().mass = 1200;
        // Each pass writes through the address of one member, so every pointer gets its own child.
        // This has to come before the ref() calls below, which dereference them.
        for (auto* lamp : {&low, &high, &left, &right})
            *lamp = &car->createChild("Lamp");
        vehicle = &car->addComponent<VehicleController>();
        vehicle->lowBeams = low->ref();
        vehicle->highBeams = high->ref();
        vehicle->leftIndicatorLamps = left->ref();
        vehicle->rightIndicatorLamps = right->ref();
    }
    Scene& scene() { return t->activeScene(); }
    /// A UI button whose press runs `operation` on the object of `target`.
    Button& uiButton(Component& target, std::string operation) {
        // The Button sits on the same object as the component it drives. The operation is looked
        // up by its name in a string, so a renamed operation still compiles and only shows when
        // the press does nothing.
        auto& b = target.gameObject().addComponent<Button>();
        b.onClick.push_back({target.gameObject().ref(), std::move(operation), {}});
        return b;
    }

    testing_support::TestEngine t;
    GameObject* car = nullptr;
    GameObject *low = nullptr, *high = nullptr, *left = nullptr, *right = nullptr;
    VehicleController* vehicle = nullptr;
};

TEST_F(DashboardTest, GearButtonSwitchesFirstAndReverseAndTellsItsHook) {
    auto& gear = scene().createObject("Gear").addComponent<RecordingGearButton>();
    Button& ui = uiButton(gear, "ChangeGear");
    ui.press();
    ui.press();
    ui.press();
    // The car starts in First, so three presses give Reverse, First, Reverse. Going through the UI
    // button also proves that "ChangeGear" reaches the component by name.
    EXPECT_EQ(gear.gears, (std::vector<Gear>{Gear::Reverse, Gear::First, Gear::Reverse}));
    EXPECT_EQ(vehicle->gear(), Gear::Reverse);
}

TEST_F(DashboardTest, HeadlightButtonCyclesTheBeamsAndTheirLamps) {
    auto& lights = scene().createObject("Lights").addComponent<RecordingHeadlightButton>();
    // One frame gives the controller its turn to match the lamps to headlights that are still off.
    t.driver.frame();
    EXPECT_FALSE(low->activeSelf());
    struct Step {
        Headlights lights;
        bool low, high;
    };
    for (Step s : {Step{Headlights::Low, true, false}, Step{Headlights::LowAndHigh, true, true},
                   Step{Headlights::Off, false, false}}) {
        // No frame runs between the press and the checks, so the lamps must change within the
        // press itself. The third press wraps back to Off.
        lights.press();
        EXPECT_EQ(vehicle->headlights(), s.lights);
        EXPECT_EQ(low->activeSelf(), s.low);
        EXPECT_EQ(high->activeSelf(), s.high);
    }
    EXPECT_EQ(lights.lights.size(), 3u);
}

TEST_F(DashboardTest, IndicatorButtonsToggleTheirSideAndTheLampBlinks) {
    auto& leftButton = scene().createObject("Left").addComponent<RecordingIndicatorButton>();
    auto& rightButton = scene().createObject("Right").addComponent<RecordingIndicatorButton>();
    // Only the right button needs its side set; the left one relies on the default, as the first
    // press below shows.
    rightButton.side = Indicators::Right;
    leftButton.press();
    EXPECT_EQ(vehicle->indicators(), Indicators::Left);
    rightButton.press(); // the other side takes over
    EXPECT_EQ(vehicle->indicators(), Indicators::Right);
    rightButton.press();
    EXPECT_EQ(vehicle->indicators(), Indicators::Off);
    // The right button's hook hears only its own presses: Right when it takes over from Left, then
    // Off when pressed again.
    EXPECT_EQ(rightButton.seen, (std::vector<Indicators>{Indicators::Right, Indicators::Off}));

    leftButton.press();
    int lit = 0, frames = 0;
    for (; frames < 96; ++frames) { // 1.6 s, two blinks of 0.8 s
        t.driver.frame();
        lit += left->activeSelf();
        EXPECT_FALSE(right->activeSelf());
    }
    // Half of 96 frames is 48 lit ones. The margin of 2 allows for where a blink starts or ends
    // between frames.
    EXPECT_NEAR(lit, frames / 2, 2);
}

TEST_F(DashboardTest, ButtonsWithoutAPlayersVehicleDoNothing) {
    // An inactive car no longer counts as the player's vehicle, so the press finds nothing to
    // change and the hook must stay silent.
    car->setActive(false);
    auto& gear = scene().createObject("Gear").addComponent<RecordingGearButton>();
    gear.press();
    EXPECT_TRUE(gear.gears.empty());
    EXPECT_EQ(DriverControls::of(*t).playerVehicle(), nullptr);
}

TEST_F(DashboardTest, TheControlsShowTheGroupOfTheControlType) {
    GameObject& root = scene().createObject("Controlls");
    GameObject& arrows = root.createChild("Arrows");
    GameObject& wheel = root.createChild("Wheel");
    auto& controls = root.addComponent<VehicleControls>();
    controls.touchButtons = {arrows.ref()};
    controls.steeringWheel = {wheel.ref()};
    t.driver.frame();
    EXPECT_TRUE(arrows.activeSelf());
    EXPECT_FALSE(wheel.activeSelf());
    // The control type belongs to the engine's DriverControls, not to this component, which picks
    // up the change on the next frame.
    DriverControls::of(*t).setControlType(ControlType::SteeringWheel);
    t.driver.frame();
    EXPECT_FALSE(arrows.activeSelf());
    EXPECT_TRUE(wheel.activeSelf());
}

class DrivingCameraTest : public DashboardTest {
protected:
    // The base constructor has already built the car. The camera is a child of the rig: following
    // moves the rig, which leaves the camera's local position free for the animation clips.
    DrivingCameraTest() {
        rig = &scene().createObject("CameraRig");
        GameObject& cam = rig->createChild("VehicleCam");
        camera = &cam.addComponent<DrivingCamera>();
    }
    GameObject* rig = nullptr;
    DrivingCamera* camera = nullptr;
};

TEST_F(DrivingCameraTest, FollowsThePlayersVehicleFromBehindInEachMode) {
    car->transform().setPosition({10, 0, 20});
    car->transform().setEulerAngles({0, 90, 0}); // facing +x
    t.driver.frame();
    Vec3 p = rig->transform().position();
    // Facing +x from x = 10, a place 6.5 m behind is x = 3.5 with z unchanged. The tight margin
    // after a single frame means the first placement is immediate, with no glide from the origin.
    EXPECT_NEAR(p.x, 10 - 6.5f, 1e-3f);
    EXPECT_NEAR(p.z, 20, 1e-3f);
    EXPECT_GT(p.y, 2);
    EXPECT_GT(Vec3::dot(rig->transform().forward(), Vec3{1, 0, 0}), 0.9f);

    std::vector<CameraMode> modes;
    for (int i = 0; i < 4; ++i) {
        camera->nextMode();
        modes.push_back(camera->mode);
        // The new mode must take effect within one frame. For Top that means looking almost
        // straight down, so forward.y is close to -1.
        t.driver.frame();
        if (camera->mode == CameraMode::Top) {
            EXPECT_LT(rig->transform().forward().y, -0.99f);
        }
    }
    EXPECT_EQ(modes, (std::vector<CameraMode>{CameraMode::FarChase, CameraMode::Top, CameraMode::Hood,
                                              CameraMode::Chase}));

    // It catches up with a moving vehicle rather than jumping.
    car->transform().setPosition({30, 0, 20});
    t.driver.frame();
    float x = rig->transform().position().x;
    EXPECT_GT(x, 10 - 6.5f);
    // The goal moves from x = 3.5 to 23.5. After one frame the rig must have left 3.5 but still be
    // more than 1 m short; two seconds later it must have arrived.
    EXPECT_LT(x, 30 - 6.5f - 1);
    t.driver.advance(2);
    EXPECT_NEAR(rig->transform().position().x, 30 - 6.5f, 0.01f);
}

TEST_F(DrivingCameraTest, HasTheGamesClipsAndAViewSwitch) {
    Animation* anim = camera->animation();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->play("CamStartJerk"));
    // Six frames are a tenth of a second, which is still inside the clip; a second later it must
    // have ended by itself.
    t.driver.frames(6);
    EXPECT_NE(camera->transform().localPosition(), Vec3{}); // the jolt moves the camera in the rig
    t.driver.advance(1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(anim->play("CamMovement"));

    EXPECT_TRUE(camera->view());
    camera->setView(false);
    EXPECT_FALSE(camera->camera()->enabled());
    EXPECT_FALSE(camera->view());
}

// The car at the origin faces +x; what stands behind it is at negative x.
class CameraBehindTest : public DrivingCameraTest {
protected:
    CameraBehindTest() { car->transform().setEulerAngles({0, 90, 0}); }
    /// A box standing on the ground (or `lift` metres above it), its back face at `x`.
    GameObject& standing(float x, Vec3 size, float lift = 0) {
        GameObject& o = scene().createObject("Obstacle");
        o.transform().setPosition({x - size.x * 0.5f, lift + size.y * 0.5f, 0});
        o.transform().setLocalScale(size);
        o.addComponent<BoxCollider>();
        return o;
    }
    GameObject& wall(float x) { return standing(x, {1, 3.2f, 30}); }
    float cameraX() const { return camera->transform().position().x; }
};

TEST_F(CameraBehindTest, BothChaseModesComeInFrontOfAWallBehindTheCar) {
    wall(-3.5f);
    for (CameraMode mode : {CameraMode::Chase, CameraMode::FarChase}) {
        camera->mode = mode;
        camera->onEnable(); // straight to its place
        t.driver.frame();
        EXPECT_NEAR(cameraX(), -3.0f, 1e-3f) << "half a metre in front of the wall";
        EXPECT_GT(rig->transform().position().y, 2) << "as high as ever";
    }
}

TEST_F(CameraBehindTest, WhatTheCameraLooksOverOrWhatMovesLeavesItWhereItWas) {
    const float place = -6.5f;
    struct Case {
        const char* what;
        Vec3 size;
        float lift;
        bool moving;
        float expected;
    } cases[] = {
        {"a kerb", {0.5f, 0.2f, 30}, 0, false, place},
        {"a parked car", {4.4f, 1, 2}, 0, false, place},
        {"a van driving by", {2, 2.5f, 6}, 0, true, place},
        {"a pillar", {0.7f, 3, 0.7f}, 0, false, -3.0f},
    };
    for (const Case& c : cases) {
        GameObject& o = standing(-3.5f, c.size, c.lift);
        if (c.moving)
            o.addComponent<Rigidbody>().isKinematic = true;
        camera->onEnable();
        t.driver.frame();
        EXPECT_NEAR(cameraX(), c.expected, 1e-3f) << c.what;
        t->destroy(o);
        t.driver.frame();
    }
}

TEST_F(CameraBehindTest, OnARampsLandingItLooksOverTheWallBelow) {
    wall(-3.5f);
    car->transform().setPosition({0, 2.8f, 0}); // lifted by the ramp, still on the same ground
    camera->onEnable();
    t.driver.frame();
    EXPECT_NEAR(cameraX(), -6.5f, 1e-3f);
}

TEST_F(CameraBehindTest, TheTopAndHoodViewsIgnoreTheWall) {
    wall(-2.5f);
    camera->mode = CameraMode::Top;
    camera->onEnable();
    t.driver.frame();
    EXPECT_NEAR(rig->transform().position().x, 0, 1e-3f);
    camera->mode = CameraMode::Hood;
    camera->onEnable();
    t.driver.frame();
    EXPECT_NEAR(rig->transform().position().x, 0.4f, 1e-3f);
}

// Reversing to the wall, the camera never lags behind it; driving off, it eases back out.
TEST_F(CameraBehindTest, ReversingUpToAWallAndDrivingOffAgain) {
    wall(-8);
    t.driver.frame();
    float x = 0, was = cameraX();
    for (; x > -5.5f; x -= 0.1f) {
        car->transform().setPosition({x, 0, 0});
        t.driver.frame();
        ASSERT_GT(cameraX(), -8) << "behind the wall with the car at " << x;
    }
    t.driver.advance(1);
    EXPECT_NEAR(cameraX(), -7.5f, 1e-3f);
    was = cameraX();
    car->transform().setPosition({x + 10, 0, 0});
    t.driver.frame();
    EXPECT_LT(cameraX() - was, 1) << "no jump when the wall is no longer in the way";
    t.driver.advance(2);
    EXPECT_NEAR(cameraX(), x + 10 - 6.5f, 0.01f);
}

TEST_F(CameraBehindTest, TheSweepRoundTheCarAtTheEngineStartStaysInFrontOfTheWall) {
    standing(-3.5f, {1, 8, 30}); // too high for the sweep to look over
    t.driver.frame();
    ASSERT_TRUE(camera->animation()->play("CamMovement"));
    float furthest = 0;
    for (int i = 0; i < 90; ++i) {
        t.driver.frame();
        furthest = std::min(furthest, cameraX());
    }
    EXPECT_GT(furthest, -3.5f + 0.3f) << "its near plane clear of the wall";
}

TEST_F(DrivingCameraTest, AnInactiveRigStaysWhereItWas) {
    // The first frame brings the rig to its place behind the car, so the position noted next is a
    // followed one and not merely the origin.
    t.driver.frame();
    Vec3 was = rig->transform().position();
    rig->setActive(false);
    car->transform().setPosition({0, 0, 50});
    t.driver.frames(10);
    EXPECT_EQ(rig->transform().position(), was);
}

} // namespace
