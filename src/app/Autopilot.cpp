/*
 * Each update() rereads the state of the level and takes one course for that frame: end the run,
 * let go of the controls, press a button, or steer. The phase only moves forward, from Start to
 * Drive or straight to Done, and Done is final. The route is loaded at the change out of Start,
 * and from then on RouteDriver works out the keys to press.
 */
#include "app/Autopilot.h"

#include "core/CurrentSelection.h"
#include "gameplay/CarSelection.h"
#include "gameplay/EditorPath.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/LevelSelection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace app {

namespace {

// True only when press() itself reports success, so a missing, hidden or refused button lets
// update() go on to its next step in the same frame.
bool pressIfShown(const gameplay::ObjectRef& button) {
    if (!button || !button->activeInHierarchy())
        return false;
    auto* b = button->getComponent<engine::Button>();
    return b && b->press();
}

} // namespace

bool Autopilot::loadRoute() {
    LevelSelection* levels = LevelSelection::Instance(engine()).get();
    if (!levels)
        return false;
    // levelNo counts from 1 and the lists from 0, so level 3 is entry 2. Every mode other than 1
    // uses Mode2Levels.
    const auto& list = core::selection(engine()).modeno == 1 ? levels->Mode1Levels : levels->Mode2Levels;
    gameplay::ObjectRef level = gameplay::entry(list, core::selection(engine()).levelNo - 1);
    engine::GameObject* routeObject = level ? level->find("Route") : nullptr;
    auto* path = routeObject ? routeObject->getComponent<EditorPath>() : nullptr;
    if (!path)
        return false;
    std::vector<RouteDriver::Waypoint> route;
    for (auto& w : path->path_objs) {
        if (!w)
            continue;
        const std::string& name = w->name();
        // The speed follows the four characters of the marker: in "P3_kmh-5" the marker is at 2,
        // the number is read from 6, and the leg is driven at -5.
        const auto at = name.find("_kmh");
        // A waypoint without a readable speed is driven at a gentle 20 km/h; a negative one is
        // a reverse leg.
        const float kmh = at == std::string::npos ? 20.0f : std::strtof(name.c_str() + at + 4, nullptr);
        // strtof also accepts "inf" and "nan", which must not reach the driver as speeds.
        route.push_back({w->transform().position(), std::isfinite(kmh) ? kmh : 20.0f});
    }
    if (route.empty())
        return false;
    driver_ = RouteDriver(std::move(route));
    return true;
}

void Autopilot::update() {
    GamePlay2* game = GamePlay2::Instance(engine()).get();
    engine::GameObject* car = CarSelection::activePlayer(engine());
    if (phase_ == Phase::Done || !game)
        return;
    // The panels are tested before the finish flag below, which returns early; in the other order
    // a level whose flag stays set would never be reported as complete.
    LevelSelection* levels = LevelSelection::Instance(engine()).get();
    if (levels && levels->CmpPnl && levels->CmpPnl->activeInHierarchy()) {
        finish("complete");
        return;
    }
    if (game->FailPanel && game->FailPanel->activeInHierarchy()) {
        finish("failed");
        return;
    }
    auto* body = car ? car->getComponent<engine::Rigidbody>() : nullptr;
    if (game->finish || (body && body->isKinematic)) {
        release(); // at the finish: hands off while the level completes
        return;
    }
    if (!car || !car->activeInHierarchy())
        return;
    // Whoever pressed them, the buttons come first; the route once the player has the car.
    if (pressIfShown(game->StartBtn) || pressIfShown(game->SeatBeltBtn))
        return;
    if (phase_ == Phase::Start && game->Controlls && game->Controlls->activeInHierarchy()) {
        phase_ = loadRoute() ? Phase::Drive : Phase::Done;
        engine().log().info(phase_ == Phase::Drive ? "Autopilot: driving the planned route"
                                                   : "Autopilot: this level has no route");
    }
    if (phase_ == Phase::Drive)
        drive(*car);
}

void Autopilot::drive(engine::GameObject& car) {
    auto* vehicle = car.getComponent<engine::VehicleController>();
    if (!vehicle)
        return;
    RouteDriver::press(engine().input(), driver_.drive(car.transform(), *vehicle, [this] {
        return engine().findWithTag("RedSignal") || engine().findWithTag("YellowSignal");
    }));
}

// An empty set of keys lets go of whatever the last drive() held down.
void Autopilot::release() {
    RouteDriver::press(engine().input(), {});
}

// The keys are released here because update() returns at once when the phase is Done and would not
// do it later.
void Autopilot::finish(const char* outcome) {
    release();
    phase_ = Phase::Done;
    engine().log().info(std::string("Autopilot: level ") + outcome);
    if (quitWhenDone)
        engine().device().quit();
}

} // namespace app
