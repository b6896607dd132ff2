/*
 * Puts single prop, camera, text and traffic behaviours into an otherwise empty scene and checks
 * what they do to their objects as simulated time passes. The base fixture registers a one-scene
 * build list whose loader keeps the scene pointer, then starts the engine; objects can be made
 * only after that, so derived fixtures call the base SetUp first. A test adds a component to a
 * fresh object, sets its fields before running frames, reports collisions by hand where it needs
 * them, and then steps the clock.
 */
#include "gameplay/BlinkObject.h"
#include "gameplay/CameraRotateAround.h"
#include "gameplay/EditorPath.h"
#include "gameplay/MaterialChange.h"
#include "gameplay/MovePathScript.h"
#include "gameplay/MovingTextures.h"
#include "gameplay/ObjectRotation.h"
#include "gameplay/Rotate.h"
#include "gameplay/TextTyper.h"
#include "gameplay/coinCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Length of one driver frame in seconds; the expected turns per frame and the waits that stop one
// frame short are worked out from it.
constexpr double kFrame = 1.0 / 60;

class PropsTest : public ::testing::Test {
protected:
    // The loader runs while start(0) loads scene 0 and is what fills `scene`, so the build list
    // has to be set before the start.
    void SetUp() override {
        t->scenes().setBuildList({{0, "Props", [this](Scene& s) { scene = &s; }}});
        t.driver.start(0);
    }
    GameObject& make(const std::string& name) { return scene->createObject(name); }
    // Calls the collision handler directly with only the other object filled in, so the tests need
    // no colliders, bodies or physics step.
    void touch(Component& c, GameObject& other) {
        Collision hit;
        hit.gameObject = &other;
        c.onCollisionEnter(hit);
    }
    testing_support::TestEngine t;
    // Owned by the engine; null until SetUp has loaded the scene.
    Scene* scene = nullptr;
};

TEST_F(PropsTest, TheRedBlinkRunsSeventeenStepsAndRestoresTheObstacle) {
    GameObject& wall = make("Wall");
    auto& r = wall.addComponent<MeshRenderer>();
    r.material.name = "Brick";
    wall.createChild("Highlight");
    auto& blink = wall.addComponent<MaterialChange>();
    GameObject& vehicle = make("Car");
    vehicle.setTag("Vehicle");
    touch(blink, vehicle);
    EXPECT_TRUE(t.log->contains("CheckColor"));
    // Sixteen samples 0.4 s apart. Red and brick alternate except at steps 6 and 7, which are both
    // red, so the later red beats fall on odd steps. Step 15, at 6.0 s, is the last red one, and
    // the seventeenth step at 6.4 s puts the brick back.
    const bool red[] = {1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    for (int step = 0; step < 16; ++step) {
        // Sampled before the clock moves, so step n is seen at n * 0.4 s. Red means any name but
        // "Brick", which keeps the test independent of what the red material is called.
        EXPECT_EQ(r.material.name != "Brick", red[step]) << step;
        t.driver.advance(0.4);
    }
    EXPECT_EQ(r.material.name, "Brick");
    EXPECT_FALSE(wall.child(0)->activeSelf());

    GameObject& stranger = make("Ball");
    // No time needs to pass before the check: a blink turns the wall red at the touch itself, as
    // step 0 above shows.
    touch(blink, stranger);
    EXPECT_EQ(r.material.name, "Brick"); // only vehicles make it blink
}

TEST_F(PropsTest, TwoTouchesASecondApartRestoreTheMaterialAfterTheSecondEnds) {
    GameObject& wall = make("Wall");
    auto& r = wall.addComponent<MeshRenderer>();
    r.material.name = "Brick";
    wall.createChild("Highlight");
    auto& blink = wall.addComponent<MaterialChange>();
    GameObject& vehicle = make("Car");
    vehicle.setTag("Vehicle");
    touch(blink, vehicle);
    t.driver.advance(1);
    // At 1 s the wall is red (step 2 lasts from 0.8 to 1.2 s), so the second touch finds the
    // blink's material on it. Ending on "Brick" shows that the red was not remembered as the
    // wall's own.
    touch(blink, vehicle);
    // A blink lasts 6.4 s from its own touch, so the second ends at 1 + 6.4 = 7.4 s on the clock.
    // One frame earlier its last red beat, which began at 7.0 s, must still show.
    t.driver.advance(6.4 - kFrame);
    EXPECT_NE(r.material.name, "Brick"); // the second blink's last red beat
    t.driver.frame();
    EXPECT_EQ(r.material.name, "Brick");
}

TEST_F(PropsTest, AnItemBlinksForOneAndAHalfSecondsAndANewItemTakesOver) {
    GameObject& car = make("Car");
    // This component sits on the vehicle and changes the object it hits, the reverse of
    // MaterialChange, which changes its own object.
    auto& blink = car.addComponent<BlinkObject>();
    blink.blinkMat.name = "Glow";
    // Makes a tagged item with a paint name of its own, so that a restore with some other item's
    // material would be noticed.
    auto item = [&](const char* name) -> MeshRenderer& {
        GameObject& o = make(name);
        o.setTag("item");
        auto& r = o.addComponent<MeshRenderer>();
        r.material.name = std::string(name) + "Paint";
        return r;
    };
    MeshRenderer& first = item("Bin");
    touch(blink, first.gameObject());
    EXPECT_TRUE(t.log->contains("Collide"));
    std::vector<std::string> seen;
    // Nine samples, from 0 to 2.0 s. The last change, at 1.5 s, switches the glow on, so the item
    // keeps it and the samples at 1.75 and 2.0 s read "Glow" too.
    for (int i = 0; i < 9; ++i) {
        seen.push_back(first.material.name);
        t.driver.advance(0.25);
    }
    // On at 0, 0.5, 1.0 and 1.5 s; nothing changes after the blink's end.
    EXPECT_EQ(seen, (std::vector<std::string>{"Glow", "BinPaint", "Glow", "BinPaint", "Glow", "BinPaint",
                                              "Glow", "Glow", "Glow"}));

    MeshRenderer& second = item("Box");
    touch(blink, second.gameObject());
    t.driver.advance(0.3);
    MeshRenderer& third = item("Crate");
    touch(blink, third.gameObject());
    // Taken after the third item is touched: from here on the second must keep whatever it shows,
    // with neither a further beat nor a restore.
    const std::string frozen = second.material.name;
    t.driver.advance(2);
    EXPECT_EQ(second.material.name, frozen);

    GameObject& bare = make("Ghost");
    bare.setTag("item");
    touch(blink, bare); // no renderer: ignored
    // The ignored touch does not clear blinkObj, which still refers to an object.
    EXPECT_FALSE(blink.blinkObj.get() == nullptr);
}

TEST_F(PropsTest, TheCoinLabelShowsASpaceAndTheBalance) {
    GameObject& label = make("Coins");
    auto& text = label.addComponent<Text>();
    label.addComponent<coinCounter>().CoinText = text.ref<Text>();
    // The label is refreshed as frames run, so each check comes after one. With no "Coin" stored
    // the balance counts as 0.
    t.driver.frame();
    EXPECT_EQ(text.text, " 0");
    t->prefs().setInt("Coin", 2500);
    t.driver.frame();
    EXPECT_EQ(text.text, " 2500");
}

TEST_F(PropsTest, APathIsFollowedInOrderAndLoops) {
    GameObject& pathObject = make("Path");
    auto& path = pathObject.addComponent<EditorPath>();
    pathObject.createChild("A").transform().setPosition({0, 0, 10});
    pathObject.createChild("B").transform().setPosition({10, 0, 10});
    // Fills path_objs from the children, so it comes after they are made; A becomes waypoint 0 and
    // B waypoint 1.
    path.collectWaypoints();
    ASSERT_EQ(path.path_objs.size(), 2u);
    EXPECT_EQ(path.rayColor, Color::red());

    GameObject& walker = make("Walker");
    auto& move = walker.addComponent<MovePathScript>();
    move.PathFollow = path.ref<EditorPath>();
    // Units per second: one frame's step is 6 / 60 = 0.1, and the 0.11 in the checks below leaves
    // room for one such step.
    move.speed = 6;
    t.driver.advance(1);
    EXPECT_NEAR(walker.transform().position().z, 6, 0.11);
    t.driver.runUntil([&] { return move.currentWayPointID == 1; }, 5);
    // The index moves on when the walker comes within about 1 unit of the waypoint, before it
    // stands on it.
    EXPECT_LT(Vec3::distance(walker.transform().position(), {0, 0, 10}), 1.0f + 0.11f);
    // B is the last waypoint, so the index wraps from 1 to 0.
    t.driver.runUntil([&] { return move.currentWayPointID == 0; }, 5);
    EXPECT_LT(Vec3::distance(walker.transform().position(), {10, 0, 10}), 1.1f);
    // Facing the waypoint it walks to.
    t.driver.advance(1);
    // The way back from B to A runs along -x. A dot product above 0.9 means the walker faces
    // within about 26 degrees of it, after a second in which to turn.
    EXPECT_GT(Vec3::dot(walker.transform().forward(), Vec3{-1, 0, 0}), 0.9f);
}

TEST_F(PropsTest, OneWaypointIsReachedAndHeldAndSpeedZeroNeverMoves) {
    GameObject& pathObject = make("Path");
    auto& path = pathObject.addComponent<EditorPath>();
    pathObject.createChild("Only").transform().setPosition({3, 0, 0});
    path.collectWaypoints();
    GameObject& a = make("A");
    auto& ma = a.addComponent<MovePathScript>();
    ma.PathFollow = path.ref<EditorPath>();
    // At 10 units per second the 3 units take 0.3 s. For the rest of the 2 s the walker must hold
    // the exact spot without overshooting, and its index has nowhere to go but 0.
    ma.speed = 10;
    GameObject& b = make("B");
    b.transform().setPosition({0, 0, -5});
    auto& mb = b.addComponent<MovePathScript>();
    // The speed is left at its default here, which keeps this walker where it was put.
    mb.PathFollow = path.ref<EditorPath>();
    t.driver.advance(2);
    EXPECT_EQ(a.transform().position(), (Vec3{3, 0, 0}));
    EXPECT_EQ(ma.currentWayPointID, 0);
    EXPECT_EQ(b.transform().position(), (Vec3{0, 0, -5}));
    EXPECT_EQ(mb.currentWayPointID, 0);
}

TEST_F(PropsTest, TheConstantOrbitTurnsAroundThePlayerOnlyWhenSwitchedOn) {
    GameObject& player = make("Player");
    player.transform().setPosition({5, 0, 5});
    GameObject& cam = make("Cam");
    cam.transform().setPosition({5, 2, -5});
    auto& orbit = cam.addComponent<CameraRotateAround>();
    orbit.RotateCamera = cam.ref();
    orbit.Player = player.ref();
    EXPECT_FLOAT_EQ(orbit.speed, 40);
    t.driver.advance(1);
    // CheckForRotate has not been set yet, so a whole second at the default speed leaves the
    // camera exactly in place.
    EXPECT_EQ(cam.transform().position(), (Vec3{5, 2, -5}));
    orbit.CheckForRotate = true;
    orbit.speed = 90;
    // A quarter turn about the player's vertical axis: the offset (0, 2, -10) becomes (-10, 2, 0),
    // which puts the camera at (-5, 2, 5) with its height unchanged.
    t.driver.advance(1);
    Vec3 p = cam.transform().position();
    EXPECT_NEAR(p.x, -5, 0.01);
    EXPECT_NEAR(p.z, 5, 0.01);
    EXPECT_NEAR(p.y, 2, 1e-4);
}

// Adds a camera object that carries both Camera and Rotate and stands 10 units behind the vehicle
// Rotate is given. The two pointers refer to components the scene owns.
class DragOrbitTest : public PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        GameObject& camObject = make("MainCam");
        camObject.setTag("MainCamera");
        camera = &camObject.addComponent<Camera>();
        GameObject& vehicle = make("Vehicle");
        rotate = &camObject.addComponent<Rotate>();
        rotate->vehicleRoot = vehicle.ref();
        camObject.transform().setPosition({0, 0, -10});
    }
    Camera* camera = nullptr;
    Rotate* rotate = nullptr;
};

TEST_F(DragOrbitTest, MouseControlSnapsTheFieldOfViewWhileTheButtonIsHeld) {
    rotate->checkbutton = true;
    t->input().setMouseButton(0, true);
    t->input().setAxis("Mouse X", 10); // clamped to 2
    t.driver.frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    // The mouse's 10 counts as 2, so one frame turns x by 5 * 2 * (5 / 60), about 0.83.
    EXPECT_NEAR(rotate->x, 5 * 2 * (kFrame * 5), 1e-4);
    t->input().setMouseButton(0, false);
    t.driver.frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(DragOrbitTest, TwoFingersDriftTheCameraSlowly) {
    rotate->checkbutton = false;
    camera->fieldOfView = 50;
    Touch a, b;
    a.phase = b.phase = TouchPhase::Stationary;
    t->input().setTouches({a, b});
    t.driver.frame();
    // Much slower than the mouse: 5 * 0.02 * (3 / 60) = 0.005 in a frame. The view widens by 10
    // degrees per second, from 50 to about 50.17.
    EXPECT_NEAR(rotate->x, 5 * 0.02 * (kFrame * 3), 1e-6);
    EXPECT_NEAR(camera->fieldOfView, 50 + 10 * kFrame, 1e-3);
    // One resting finger keeps both the turn and the view.
    const float x = rotate->x;
    t->input().setTouches({a});
    t.driver.frame();
    EXPECT_FLOAT_EQ(rotate->x, x);
}

TEST_F(PropsTest, AllThreeAxesTurnOneAfterTheOther) {
    GameObject& spinner = make("Spinner");
    auto& spin = spinner.addComponent<ObjectRotation>();
    spin.speed = 60;
    spin.x = spin.y = spin.z = true;
    t.driver.frames(30);
    Transform expected(spinner);
    // At 60 degrees per second a frame turns each axis by 1 degree, x first, then y, then z.
    // Rebuilding that order by hand gives the expected rotation after 30 frames.
    for (int i = 0; i < 30; ++i) {
        expected.rotate({1, 0, 0});
        expected.rotate({0, 1, 0});
        expected.rotate({0, 0, 1});
    }
    // Angles in degrees.
    EXPECT_LT(Quat::angle(spinner.transform().rotation(), expected.rotation()), 0.5f);
    // Turns about different axes do not commute, so a single turn by the same 30 degree totals
    // ends elsewhere. The gap of over 2 degrees shows that the check above can tell the two apart.
    Transform combined(spinner);
    combined.rotate({30, 30, 30});
    EXPECT_GT(Quat::angle(spinner.transform().rotation(), combined.rotation()), 2.0f);
}

TEST_F(PropsTest, TextIsTypedOutAtItsIntervalKeepingTheRemainder) {
    GameObject& label = make("Label");
    auto& text = label.addComponent<Text>();
    auto& typer = label.addComponent<TextTyper>();
    typer.m_text = "Hello";
    typer.m_characterInterval = 0.1f;
    // runFrame takes its own frame length, and this first 0.01 s already counts towards the
    // typing.
    t->runFrame(0.01); // start runs
    t->runFrame(0.35);
    EXPECT_EQ(text.text, "Hel");
    EXPECT_NEAR(typer.m_cumulativeDeltaTime, 0.06f, 1e-4); // 0.01 + 0.35 - 0.3
    // The 1.06 s now saved up would pay for ten characters, but only two are left, so typing has
    // to stop at the end of the text.
    t->runFrame(1);
    EXPECT_EQ(text.text, "Hello");
}

TEST_F(PropsTest, TexturesScrollWithGameTime) {
    GameObject& water = make("Water");
    auto& r = water.addComponent<MeshRenderer>();
    water.addComponent<MovingTextures>().speed = 0.5f;
    t.driver.advance(2);
    // 0.5 per second for 2 s, along x only. The tolerance is a little more than one frame's scroll
    // of about 0.008.
    EXPECT_NEAR(r.material.textureOffset.x, 1.0f, 0.01f);
    EXPECT_EQ(r.material.textureOffset.y, 0);
}

} // namespace

#include "gameplay/DestroyTrafficObject.h"
#include "platform/traffic/TrafficManager.h"

namespace {

// Adds a player at the origin, a camera and a traffic manager whose live counts start at 3 and 2.
// The counts are plain numbers with no objects behind them, so each removal can be read off as a
// drop.
class TrafficCleanUpTest : public PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        player = &make("Player");
        manager = &make("Traffic").addComponent<engine::TrafficManager>();
        manager->player = player->ref();
        manager->liveVehicles = 3;
        manager->livePedestrians = 2;
        GameObject& camObject = make("Camera");
        camera = &camObject.addComponent<Camera>();
    }
    // Builds a traffic object with its references set by hand, and calls UpdateWeather so that the
    // headlights match the stored weather before any frame runs.
    DestroyTrafficObject& trafficCar(Vec3 at, bool human, bool vehicle) {
        GameObject& car = make("TrafficCar");
        car.transform().setPosition(at);
        GameObject& lights = car.createChild("Headlights");
        auto& body = car.addComponent<MeshRenderer>();
        auto& d = car.addComponent<DestroyTrafficObject>();
        d.myRoot = car.ref();
        d.myBody = body.ref<MeshRenderer>();
        d.Headlight = lights.ref();
        d.human = human;
        d.vehicle = vehicle;
        d.UpdateWeather();
        return d;
    }
    GameObject* player = nullptr;
    engine::TrafficManager* manager = nullptr;
    Camera* camera = nullptr;
};

TEST_F(TrafficCleanUpTest, FarTrafficGoesOnlyOnceItIsOffScreen) {
    // 200 m ahead, in view of the camera at the origin looking along +z.
    auto& seen = trafficCar({0, 0, 200}, false, true);
    // A copy of the reference, because the root's removal takes the component `seen` with it; the
    // copy can still be asked afterwards and then reads as false.
    Ref<GameObject> root = seen.myRoot;
    t.driver.frames(2);
    EXPECT_TRUE(root);
    // Turns the camera away without changing the distance, so being out of view is the only thing
    // that differs from the first two frames.
    camera->transform().setEulerAngles({0, 180, 0});
    t.driver.frames(2);
    EXPECT_FALSE(root);
    // Only the vehicle flag was set, so 3 drops to 2 and the pedestrian count keeps its 2.
    EXPECT_EQ(manager->liveVehicles, 2);
    EXPECT_EQ(manager->livePedestrians, 2);
}

TEST_F(TrafficCleanUpTest, BothCountsDropWhenBothAreSetAndNearTrafficStays) {
    // With the camera off nothing counts as on screen and distance alone decides: 151 goes and 149
    // stays, so the limit lies between them.
    camera->setEnabled(false);
    trafficCar({0, 0, 151}, true, true);
    auto& near = trafficCar({0, 0, 149}, true, true);
    t.driver.frames(2);
    // One object with both flags takes one off each count: 3 to 2 and 2 to 1.
    EXPECT_EQ(manager->liveVehicles, 2);
    EXPECT_EQ(manager->livePedestrians, 1);
    EXPECT_TRUE(near.myRoot);
}

TEST_F(TrafficCleanUpTest, HeadlightsFollowTheStoredWeather) {
    auto& car = trafficCar({0, 0, 10}, false, true);
    EXPECT_EQ(car.weatherindex, 0);
    EXPECT_FALSE(car.Headlight->activeSelf()); // "Weather" absent
    t->prefs().setInt("Weather", 5);
    car.UpdateWeather();
    EXPECT_TRUE(car.Headlight->activeSelf());
    t->prefs().setInt("Weather", 4);
    // The method is reached here by its name in a string, so renaming UpdateWeather would break
    // such a call without a compile error.
    car.gameObject().sendMessage("UpdateWeather");
    EXPECT_FALSE(car.Headlight->activeSelf());
}

} // namespace
