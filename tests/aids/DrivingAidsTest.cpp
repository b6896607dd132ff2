// The aids while driving a car-parking level, reached as a player reaches them: start, belt,
// then the sensor bars near a parked car and the view from above.

#include "gameplay/GameplayFixture.h"

#include "gameplay/aids/FailDebrief.h"
#include "gameplay/aids/HitFeedback.h"
#include "gameplay/aids/ParkingSensors.h"
#include "gameplay/aids/PlayerAids.h"
#include "gameplay/aids/ReverseGuides.h"
#include "platform/engine/render/Stills.h"
#include "platform/vehicle/VehicleController.h"

#include <cmath>

using namespace gameplay_tests;

namespace {

// Takes the car through the level's own buttons, so that the aids are switched on in the way the
// game does it, and then sets it down wherever a test needs it.
class DrivingAids : public GameplayTest {
protected:
    // The order matters: the belt button comes up only after the start button has been pressed,
    // and the car is ready to drive once the belt is on. The level is loaded afresh, so a second
    // call within a test begins a new run.
    void drive(int level) {
        startLevel(2, level);
        g.driver.runUntil([&] { return active("Canvas/StartBtn"); }, 30);
        press("Canvas/StartBtn");
        g.driver.runUntil([&] { return active("Canvas/SeatBeltBtn"); }, 5);
        press("Canvas/SeatBeltBtn");
        g.driver.frames(2);
    }
    void press(const std::string& path) {
        // A failed ASSERT leaves only this helper; the calling test goes on after the failure has
        // been recorded.
        ASSERT_TRUE(obj(path).getComponent<engine::Button>()->press()) << path;
        g.driver.frame();
    }
    // Clears rotation and velocity as well as moving the car, so it always stands still facing +z
    // and nothing from the previous step carries over. The two frames let the aids react to the
    // new position.
    void place(engine::Vec3 at) {
        car().transform().setPosition(at);
        car().transform().setRotation({});
        car().getComponent<engine::Rigidbody>()->setVelocity({});
        g.driver.frames(2);
    }
    std::string text(const std::string& path) { return obj(path).getComponent<engine::Text>()->text; }
    engine::AudioSource& beep() { return *obj("Canvas/Sensors").getComponent<engine::AudioSource>(); }
};

TEST_F(DrivingAids, SensorBarsAndBeepsFollowAParkedCarAhead) {
    drive(1);
    EXPECT_FALSE(active("Canvas/Sensors/Front"));
    // A metre behind the parked car on the left of the bay (its tail at z = 28.3).
    place({-5.5f, 0, 28.3f - 1.0f - 2.2f});
    ASSERT_TRUE(active("Canvas/Sensors/Front"));
    EXPECT_FALSE(active("Canvas/Sensors/Rear"));
    // The car's origin sits 2.2 behind its nose, so z = 28.3 - 1.0 - 2.2 = 25.1 leaves a gap of
    // one metre, and the reading is rounded to one decimal.
    EXPECT_EQ(text("Canvas/Sensors/Front/Reading"), "1.0 m");
    const int before = beep().plays();
    // At 0.28 s apart, one second holds about 3.6 beeps, so either 3 or 4 may start depending on
    // where the second begins.
    g.driver.advance(1);
    const int oneMetre = beep().plays() - before;
    EXPECT_GE(oneMetre, 3) << "about every 0.28 s";
    EXPECT_LE(oneMetre, 4);

    place({-5.5f, 0, 28.3f - 0.3f - 2.2f});
    // At 0.3 m the separate beeps give way to one looping sound, so counting plays would no longer
    // tell anything here.
    EXPECT_TRUE(beep().loop && beep().isPlaying()) << "a steady tone when very close";
    EXPECT_EQ(text("Canvas/Sensors/Front/Reading"), "0.3 m");

    // Far from the parked cars, both the bars and the steady tone have to stop; a loop that is not
    // stopped would go on for ever.
    place({0, 0, -15});
    EXPECT_FALSE(active("Canvas/Sensors/Front"));
    EXPECT_FALSE(beep().isPlaying());
}

// One press of the button switches to the camera above the car and a second press returns to the
// driving camera.
TEST_F(DrivingAids, TheViewFromAboveNeedsNoAdAndPutsTheNoseUp) {
    drive(1);
    ASSERT_TRUE(active("Canvas/TopCamBtn"));
    press("Canvas/TopCamBtn");
    g.driver.frame();
    engine::Camera* cam = engine::Camera::current(e());
    ASSERT_EQ(cam->gameObject().name(), "TopViewCam");
    EXPECT_EQ(e().overlays().fullScreen(), nullptr) << "no ad for it";
    // A point 6 m ahead of the car is projected into the picture, where both axes run from 0 to 1.
    // An x of 0.5 puts it on the centre line, and a y above 0.55 puts it in the upper half.
    const engine::Vec3 nose = cam->viewportPoint(car().transform().transformPoint({0, 0, 6}), 16.0f / 9);
    EXPECT_NEAR(nose.x, 0.5f, 0.01f);
    EXPECT_GT(nose.y, 0.55f);
    press("Canvas/TopCamBtn");
    g.driver.frame();
    EXPECT_EQ(engine::Camera::current(e())->gameObject().name(), "VehicleCam");
}

// The kind follows from the tag, the name of a child part and whether the contact was a trigger.
// An "Obstacle" with a "Cabin" is a car and without one a barrier; an untagged object is a car
// with a "Cabin", a walker with a "Torso" and otherwise a wall.
TEST(HitKinds, AreReadFromWhatWasStruck) {
    testing_support::TestEngine t;
    engine::Scene& scene = t->activeScene();
    // Builds a struck object from just the features that hitKindOf looks at; a null part leaves it
    // without children.
    auto object = [&](const char* name, const char* tag, const char* part) -> engine::GameObject& {
        engine::GameObject& o = scene.createObject(name);
        o.setTag(tag);
        if (part)
            o.createChild(part);
        return o;
    };
    // Holds a reference, so the scene that owns the objects must outlive the table. An empty kind
    // means that the contact gets no feedback.
    struct Case {
        engine::GameObject& struck;
        bool trigger;
        std::optional<aids::HitKind> kind;
    };
    const Case cases[] = {
        {object("Cone", "onetouch", nullptr), false, aids::HitKind::Cone},
        {object("Parked", "Obstacle", "Cabin"), false, aids::HitKind::Car},
        {object("Works", "Obstacle", nullptr), false, aids::HitKind::Barrier},
        {object("Kerb", "Untagged", nullptr), false, aids::HitKind::Wall},
        {object("Traffic", "Untagged", "Cabin"), false, aids::HitKind::Car},
        {object("Passer", "Untagged", "Torso"), false, aids::HitKind::Walker},
        {object("Man", "male", nullptr), true, aids::HitKind::Walker},
        {object("Woman", "female", nullptr), true, std::nullopt},
        {object("Finish", "finish", nullptr), true, std::nullopt},
        {object("Bin", "item", nullptr), false, std::nullopt},
    };
    // Printing the object's name tells which row failed, as all rows share one expectation.
    for (const Case& c : cases)
        EXPECT_EQ(aids::hitKindOf(c.struck, c.trigger), c.kind) << c.struck.name();
}

// One collision has to reach three places: the name tag and sound of the feedback, the rules'
// counter and the counter's animation on the HUD.
TEST_F(DrivingAids, AConeStruckIsNamedHeardAndCountedOnTheHud) {
    drive(1);
    auto& sound = *obj("Canvas/HitFeedback").getComponent<engine::AudioSource>();
    // Noted before the hit, as the size at rest with which the pulse and its end are compared.
    const float counterWidth = obj("Canvas/HitCounter").getComponent<engine::UiRect>()->size.x;
    // Roll into the right-hand cone at (4, 14).
    place({4, 0, 9});
    // The cone is 5 m ahead of the car's origin, so at 6 m/s it is struck in under a second, well
    // inside the 3 s limit.
    car().getComponent<engine::Rigidbody>()->setVelocity({0, 0, 6});
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/HitFeedback/Tag"); }, 3));
    EXPECT_EQ(text("Canvas/HitFeedback/Tag/Text"), "CONE");
    EXPECT_EQ(sound.lastOneShot(), "hit_cone");
    EXPECT_TRUE(active("Canvas/HitFeedback/Flash"));
    g.driver.frames(6);
    // The counter runs down: five hits end a level, so one hit leaves 5 - 1 = 4.
    EXPECT_EQ(ClashCounting::clashvalue(e()), 4) << "the rules count it";
    EXPECT_TRUE(active("Canvas/HitCounter/MinusOne"));
    EXPECT_GT(obj("Canvas/HitCounter").getComponent<engine::UiRect>()->size.x, counterWidth) << "it pulses";
    // The tag and the "minus one" are brief and must be gone by now, with the counter back at
    // exactly its old width so that repeated pulses do not make it grow.
    g.driver.advance(1.5);
    EXPECT_FALSE(active("Canvas/HitFeedback/Tag"));
    EXPECT_FALSE(active("Canvas/HitCounter/MinusOne"));
    EXPECT_FLOAT_EQ(obj("Canvas/HitCounter").getComponent<engine::UiRect>()->size.x, counterWidth);

    // With the flash and shake off, the other cone still speaks and shows its name.
    aids::setOn(e(), aids::Aid::HitShake, false);
    place({-4, 0, 9});
    car().getComponent<engine::Rigidbody>()->setVelocity({0, 0, 6});
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/HitFeedback/Tag"); }, 3));
    EXPECT_FALSE(active("Canvas/HitFeedback/Flash"));
    // One sound for each of the two cones: switching the flash off must not silence the hit, and a
    // single collision must not sound twice.
    EXPECT_EQ(sound.oneShots(), 2);
}

} // namespace

namespace {

// The cause picks the first sentence, with the last object struck added when hits ended the run.
// Faults noted earlier are joined with "and" into one sentence, and an empty list gives an empty
// string, not a sentence with nothing in it.
TEST(FailDebrief, NamesTheEndTheFixAndTheFaultsOnTheWay) {
    const aids::Debrief cone = aids::debriefFor(aids::FailCause::Hits, aids::HitKind::Cone, {});
    EXPECT_EQ(cone.what, "Five hits; the last one was a cone.");
    EXPECT_EQ(cone.tip, "Slow down near cones and steer wide of them.");
    EXPECT_EQ(cone.alsoNoted, "");
    const aids::Debrief water = aids::debriefFor(aids::FailCause::Water, std::nullopt,
                                                 {"ran a red light", "went too fast at the stop line"});
    EXPECT_EQ(water.what, "You drove into the water.");
    EXPECT_EQ(water.alsoNoted, "On the way you ran a red light and went too fast at the stop line.");
    EXPECT_EQ(aids::debriefFor(aids::FailCause::Drop, std::nullopt, {}).what, "You drove off the edge.");
}

TEST_F(DrivingAids, DrivingIntoTheHarbourIsDebriefedOnTheFailPanel) {
    drive(5);
    // The car is set down at rest, so the position alone has to bring on the fail; no driving is
    // needed.
    place({37, 0, 80});
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/FailPanel"); }, 10));
    g.driver.frame();
    EXPECT_EQ(text("Canvas/FailPanel/DebriefWhat"), "You drove into the water.");
    EXPECT_EQ(text("Canvas/FailPanel/DebriefTip"), "Keep to the road and brake well before the quay.");
    // Headless the still of the moment is taken but nothing draws it: the panel goes without.
    const engine::Stills::Record* still = e().extension<engine::Stills>().find(aids::kFailStill);
    // Stops the test if no still was recorded, since the lines below read through the pointer.
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->taken, 1);
    EXPECT_FALSE(still->drawn);
    EXPECT_FALSE(active("Canvas/FailPanel/DebriefStill"));
    EXPECT_TRUE(active("Canvas/FailPanel/Restart"));
}

// Each rule the lessons mark with the indicator check is named as what it was, in one sentence.
TEST_F(DrivingAids, TheDebriefNamesEachRuleBrokenAsWhatItWas) {
    // A level, a starting point just short of the place where the rule applies, and the sentence
    // that breaking the rule should leave on the fail panel.
    struct Case {
        int level;
        engine::Vec3 before; // short of the zone, driving on into it
        const char* noted;
    };
    const Case cases[] = {
        {3, {-2.5f, 0, 60}, "On the way you drove in the wrong lane."},
        {5, {2.5f, 0, 116}, "On the way you went straight on where the route turns."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("driving-school level " + std::to_string(c.level));
        startLevel(1, c.level);
        takeTheWheel();
        g.driver.advance(4);
        place(c.before);
        // At 4 m/s for 2 s the car covers up to 8 m, from z = 60 to about 68 in the first case,
        // which carries it into the zone.
        car().getComponent<engine::Rigidbody>()->setVelocity({0, 0, 4});
        g.driver.advance(2);
        // The broken rule is only noted and does not end the run. Five hits do, and the fail panel
        // that follows is where the note can be read.
        for (int i = 0; i < 5; ++i)
            hit(prop("onetouch"));
        ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/FailPanel"); }, 10));
        g.driver.frame();
        EXPECT_EQ(text("Canvas/FailPanel/DebriefAlso"), c.noted);
    }
}

} // namespace

namespace {

TEST_F(DrivingAids, TheLeftHandedLayoutPutsThePedalsLeftAndIsKept) {
    drive(1);
    // Gives the horizontal position on a screen 1280 wide: the anchor is a fraction of the width
    // and the offset is added to it. An anchor of 1 with an offset of -100 gives 1180, so 640
    // separates the left half from the right.
    auto x = [&](const char* path) {
        auto* r = obj(std::string("Canvas/Controlls/") + path).getComponent<engine::UiRect>();
        return r->anchorMin.x * 1280 + r->offset.x;
    };
    EXPECT_GT(x("Gas"), 640);
    EXPECT_LT(x("SteeringWheel"), 640);
    // The switch is reached through the settings panel, and both panels are closed again before
    // the controls are measured.
    press("Canvas/SettingsBtn");
    press("Canvas/SettingPanel1/Assists");
    auto& toggle = obj("Canvas/AssistsPanel/Toggleaid_left_handed");
    EXPECT_EQ(toggle.find("Caption")->getComponent<engine::Text>()->text, "Left-handed controls: OFF");
    press("Canvas/AssistsPanel/Toggleaid_left_handed");
    press("Canvas/AssistsPanel/Ok");
    press("Canvas/SettingPanel1/Ok");
    EXPECT_LT(x("Gas"), 640);
    EXPECT_GT(x("SteeringWheel"), 640);
    EXPECT_LT(x("Brake"), x("Gas") + 300);
    // The groups move as blocks: each pair still reads in its own order.
    EXPECT_LT(x("SteerLeft"), x("SteerRight"));
    // A plain mirror image would swap the two indicators as well, leaving the right one on the
    // left of the other.
    EXPECT_LT(x("LeftIndi"), x("RightIndi"));
    EXPECT_LT(x("Brake"), x("Gas"));
    EXPECT_GT(x("SteerLeft"), 640);

    // Loads the level again, so the layout now has to come from the stored preference and not from
    // objects already moved.
    drive(1); // the next run keeps it
    EXPECT_LT(x("Gas"), 640);
    EXPECT_EQ(e().prefs().getInt("aid_left_handed"), 1);
}

} // namespace

namespace {

// With the wheels turned, each guide line is an arc around a point on the line of the rear axle,
// given here by the distance back, the offset to the side, the steering angle in degrees and a
// wheelbase of 2.6.
TEST(ReverseGuides, FollowTheCircleTheRearAxleWillTake) {
    // With the wheels straight the radius would be infinite, so this case is checked against plain
    // coordinates: 2 back and 1 to the side is x = 1, z = -2.
    EXPECT_NEAR(aids::reversePathPoint(2, 1, 0, 2.6f).x, 1, 1e-5f);
    EXPECT_NEAR(aids::reversePathPoint(2, 1, 0, 2.6f).z, -2, 1e-5f);
    // For 25 degrees this is 2.6 / 0.466, or about 5.58.
    const float radius = 2.6f / std::tan(25 * engine::kDegToRad);
    for (float back : {0.5f, 1.5f, 3.0f})
        for (float side : {-1.0f, 0.0f, 1.0f}) {
            const engine::Vec3 p = aids::reversePathPoint(back, side, 25, 2.6f);
            // The centre lies at (radius, 0), to the right of the car. A line offset by 1 towards
            // it runs on a circle of about 4.58 and one offset by -1 on a circle of about 6.58, so
            // the lines stay the same distance apart all the way back.
            EXPECT_NEAR(std::hypot(p.x - radius, p.z), radius - side, 1e-4f) << back << " " << side;
            EXPECT_LT(p.z, 0);
        }
    EXPECT_GT(aids::reversePathPoint(3, 0, 25, 2.6f).x, 0) << "wheels right: the tail swings right";
    EXPECT_LT(aids::reversePathPoint(3, 0, -25, 2.6f).x, 0);
}

TEST_F(DrivingAids, GuideLinesShowInReverseAndBendWithTheWheels) {
    drive(1);
    EXPECT_FALSE(active("ReverseGuides/Left0"));
    // The gear button toggles, so the same press further down puts the car back into forward gear
    // and the lines must disappear.
    press("Canvas/Controlls/Gear");
    g.driver.frame();
    ASSERT_TRUE(active("ReverseGuides/Left0"));
    ASSERT_TRUE(active("ReverseGuides/Mark3"));
    // Measured relative to the car, so that the car's own position drops out and only the bend of
    // the line is compared.
    const float straight =
        obj("ReverseGuides/Right7").transform().position().x - car().transform().position().x;
    e().input().setAxis("Horizontal", 1);
    // Lets the wheels come round before the line is measured again.
    g.driver.advance(0.5);
    const float turned =
        obj("ReverseGuides/Right7").transform().position().x - car().transform().position().x;
    EXPECT_GT(turned, straight + 0.3f);
    e().input().setAxis("Horizontal", 0);
    press("Canvas/Controlls/Gear");
    g.driver.frame();
    EXPECT_FALSE(active("ReverseGuides/Left0"));
}

TEST_F(DrivingAids, InReverseARearViewInsetLooksBackAtTheGuideLinesUntilSwitchedOff) {
    drive(1);
    EXPECT_FALSE(active("RearViewCam"));
    press("Canvas/Controlls/Gear");
    g.driver.frame();
    ASSERT_TRUE(active("RearViewCam"));
    EXPECT_TRUE(active("Canvas/RearViewFrame/Caption"));
    auto* view = obj("RearViewCam").getComponent<engine::Camera>();
    EXPECT_TRUE(view->inset());
    // The two sizes are fractions of the screen, so their product is the share of its area that
    // the inset covers: less than a tenth.
    EXPECT_LT(view->viewportSize.x * view->viewportSize.y, 0.1f) << "a small part of the screen";
    EXPECT_EQ(engine::Camera::current(e())->gameObject().name(), "VehicleCam")
        << "the picture stays the drive's";
    // A dot product below -0.5 means that the two directions are more than 120 degrees apart.
    EXPECT_LT(engine::Vec3::dot(view->transform().forward(), car().transform().forward()), -0.5f)
        << "looks back";
    // A downward part of more than 0.5 tilts the view over 30 degrees below the horizon, which it
    // needs to have the guide lines on the ground in the picture.
    EXPECT_LT(view->transform().forward().y, -0.5f) << "and down at the ground";
    // Takes marks and pieces from both side lines, near and far, so that the inset is known to
    // frame the whole guide and not just its middle.
    for (const char* guide :
         {"ReverseGuides/Mark1", "ReverseGuides/Mark3", "ReverseGuides/Left0", "ReverseGuides/Right7"})
        EXPECT_TRUE(view->sees(obj(guide).transform().position(), 0.05f, view->aspectOn(16.0f / 9))) << guide;

    press("Canvas/SettingsBtn");
    press("Canvas/SettingPanel1/Assists");
    EXPECT_EQ(
        obj("Canvas/AssistsPanel/Toggleaid_rear_view").find("Caption")->getComponent<engine::Text>()->text,
        "Rear view in reverse: ON");
    press("Canvas/AssistsPanel/Toggleaid_rear_view");
    press("Canvas/AssistsPanel/Ok");
    press("Canvas/SettingPanel1/Ok");
    g.driver.frame();
    EXPECT_FALSE(active("RearViewCam"));
    EXPECT_FALSE(active("Canvas/RearViewFrame/Caption"));
    EXPECT_TRUE(active("ReverseGuides/Left0")) << "the guide lines are a switch of their own";
    // Reading with a default of 1 makes the 0 meaningful: it can only come from a stored value,
    // not from a missing one.
    EXPECT_EQ(e().prefs().getInt("aid_rear_view", 1), 0);
}

TEST_F(DrivingAids, TheFrontWheelsTurnWithTheSteeringAndAllFourRollAsTheCarDrives) {
    startLevel(2, 1);
    takeTheWheel();
    g.driver.advance(4);
    engine::GameObject& model = *car().find("Model");
    // The steering shows on the wheel's pivot, read in the model's own space so that the heading
    // of the car does not enter into it.
    auto pivotYaw = [&](const char* wheel) { return model.find(wheel)->transform().localEulerAngles().y; };
    // The rim is a child of the pivot, so its facing changes with rolling as well as with
    // steering.
    auto rimFacing = [&](const char* wheel) {
        return model.find(std::string(wheel) + "/Rim")->transform().forward();
    };
    // Taken before the pedal is pressed, as the facing at rest with which the moving wheels are
    // compared.
    const engine::Vec3 front = rimFacing("FL"), rear = rimFacing("RR");
    pedal(1);
    e().input().setAxis("Horizontal", 1);
    g.driver.advance(0.6);
    const float steer = car().getComponent<engine::VehicleController>()->steerAngle();
    // Makes sure that the wheels really have turned; with an angle near 0 the comparisons below
    // would pass without showing anything.
    EXPECT_GT(std::abs(steer), 5.0f);
    EXPECT_NEAR(pivotYaw("FL"), steer, 0.5f);
    EXPECT_NEAR(pivotYaw("FR"), steer, 0.5f);
    EXPECT_NEAR(pivotYaw("RL"), 0, 0.5f);
    // A dot product of 0.99 corresponds to about 8 degrees, so the rim must have turned by more
    // than that since the car stood still.
    EXPECT_LT(engine::Vec3::dot(front, rimFacing("FL")), 0.99f);
    EXPECT_LT(engine::Vec3::dot(rear, rimFacing("RR")), 0.99f);
    // Lets go of the steering and the pedal, so that no input is left held when the test ends.
    e().input().setAxis("Horizontal", 0);
    pedal(0);
}

} // namespace
