// The window's pointers on the on-screen driving controls: a pedal is held while a pointer is
// down on it, and the steering wheel turns with the pointer's angle about its centre; each
// finger is a pointer of its own.

#include "platform/backend/window/OverlayLayout.h"
#include "platform/backend/window/PointerRouter.h"
#include "platform/backend/window/UiLayout.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/vehicle/DriveButton.h"
#include "platform/vehicle/SteeringWheel.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::window;

namespace {

class DrivingControlsRouting : public ::testing::Test {
protected:
    DrivingControlsRouting() {
        t->scenes().setBuildList(
            {{0, "UI", [this](Scene& s) {
                  GameObject& canvas = s.createObject("Canvas");
                  canvas.addComponent<Canvas>();
                  gas = &pad(canvas, "Gas", {1100, 150}).addComponent<DriveButton>();
                  wheel = &pad(canvas, "Wheel", {200, 200}).addComponent<SteeringWheel>();
              }}});
        t.driver.start(0);
        t->addInputHandler([this] {
            Vec2 screen{1280, 720};
            router.route(*t, layoutUi(*t, screen),
                         layoutOverlays(t->overlays(), screen, t->time().unscaledTime()));
        });
    }
    static GameObject& pad(GameObject& canvas, const std::string& name, Vec2 at) {
        GameObject& o = canvas.createChild(name);
        auto& r = o.addComponent<UiRect>();
        r.anchorMin = r.anchorMax = {0, 0};
        r.offset = at;
        r.size = {160, 160};
        o.addComponent<Image>();
        return o;
    }
    void pointer(Vec2 p, bool down) {
        t->input().setMousePosition(p);
        t->input().setMouseButton(0, down);
        t.driver.frames(2);
    }

    /// One frame of the browser's fingers (numbered from 1; touch 0 is the mouse).
    void fingers(std::vector<Touch> touches) {
        t->input().setTouches(std::move(touches));
        t.driver.frames(1);
    }

    testing_support::TestEngine t;
    PointerRouter router;
    DriveButton* gas = nullptr;
    SteeringWheel* wheel = nullptr;
};

TEST_F(DrivingControlsRouting, APedalIsHeldWhileThePointerIsDownOnIt) {
    pointer({1100, 150}, true);
    EXPECT_TRUE(gas->held());
    pointer({900, 400}, true); // sliding off keeps it held, as a thumb does
    EXPECT_TRUE(gas->held());
    pointer({900, 400}, false);
    EXPECT_FALSE(gas->held());
}

TEST_F(DrivingControlsRouting, TheWheelTurnsWithThePointersAngleAboutItsCentre) {
    pointer({260, 200}, true); // right of the centre
    EXPECT_TRUE(wheel->grabbed());
    pointer({200, 140}, true); // below it: a quarter turn clockwise, to the right
    EXPECT_NEAR(wheel->angle(), 90, 0.01f);
    pointer({140, 200}, true);
    pointer({200, 260}, true); // on round, past the top: three quarters
    EXPECT_NEAR(wheel->angle(), 270, 0.01f);
    pointer({200, 260}, false);
    EXPECT_FALSE(wheel->grabbed());
}

TEST_F(DrivingControlsRouting, FingersHoldTheGasAndTurnTheWheelAtOnce) {
    fingers({{1, {1100, 150}, {}, TouchPhase::Began}});
    fingers({{1, {1100, 150}, {}, TouchPhase::Stationary}, {2, {260, 200}, {}, TouchPhase::Began}});
    EXPECT_TRUE(gas->held());
    EXPECT_TRUE(wheel->grabbed());
    fingers({{1, {1100, 150}, {}, TouchPhase::Stationary}, {2, {200, 140}, {}, TouchPhase::Moved}});
    EXPECT_NEAR(wheel->angle(), 90, 0.01f);
    EXPECT_TRUE(gas->held());
    // Lifting the steering finger keeps the gas down.
    fingers({{1, {1100, 150}, {}, TouchPhase::Stationary}, {2, {200, 140}, {}, TouchPhase::Ended}});
    EXPECT_FALSE(wheel->grabbed());
    EXPECT_TRUE(gas->held());
    // A finger sliding off the pedal lets go of it, unlike the mouse.
    fingers({{1, {900, 400}, {}, TouchPhase::Moved}});
    EXPECT_FALSE(gas->held());
    fingers({{1, {900, 400}, {}, TouchPhase::Ended}});
    EXPECT_FALSE(gas->held());
}

TEST_F(DrivingControlsRouting, ACancelledTouchLetsGoOfWhatItHeldAndTheOtherFingerKeepsItsOwn) {
    fingers({{1, {1100, 150}, {}, TouchPhase::Began}, {2, {260, 200}, {}, TouchPhase::Began}});
    fingers({{1, {1100, 150}, {}, TouchPhase::Canceled}, {2, {260, 200}, {}, TouchPhase::Stationary}});
    EXPECT_FALSE(gas->held());
    EXPECT_TRUE(wheel->grabbed());
    // Two fingers on one pedal: it stays down until the last one lifts.
    fingers({{2, {260, 200}, {}, TouchPhase::Canceled},
             {3, {1100, 150}, {}, TouchPhase::Began},
             {4, {1110, 160}, {}, TouchPhase::Began}});
    EXPECT_FALSE(wheel->grabbed());
    fingers({{3, {1100, 150}, {}, TouchPhase::Ended}, {4, {1110, 160}, {}, TouchPhase::Stationary}});
    EXPECT_TRUE(gas->held());
    fingers({{4, {1110, 160}, {}, TouchPhase::Ended}});
    EXPECT_FALSE(gas->held());
}

} // namespace
