/*
 * Hands the loaded level to the autopilot and reports whether an end panel came up within the
 * limit, with a text trace of the drive that callers can print when an expectation fails.
 */
#include "GameplayFixture.h"

#include "app/Autopilot.h"
#include "platform/vehicle/VehicleController.h"

#include <cstdio>

namespace gameplay_tests {

GameplayTest::Drive GameplayTest::driveWithAutopilot(double limit) {
    e().activeScene().createObject("Autopilot").addComponent<app::Autopilot>();
    // Dereferenced at once, so the gameplay scene must already be running when this is called.
    LevelSelection& levels = *LevelSelection::Instance(e());
    Drive drive;
    int frame = 0;
    drive.ended = g.driver.runUntil(
        [&] {
            // Counting the calls of this condition spaces the trace: a line at call 60, 120 and so
            // on, skipped while no vehicle is active.
            if (++frame % 60 == 0 && CarSelection::activePlayer(e())) {
                auto p = CarSelection::activePlayer(e())->transform().position();
                auto* v = CarSelection::activePlayer(e())->getComponent<engine::VehicleController>();
                char line[160];
                std::snprintf(line, sizeof line,
                              "t=%.0f (%.1f, %.1f) %.1f km/h gas %.2f brake %.2f steer %.2f%s hits left %d\n",
                              e().time().time(), p.x, p.z, v->currentSpeed(), v->throttleInput(),
                              v->brakeInput(), v->steeringInput(), v->engineRunning() ? "" : " (engine off)",
                              ClashCounting::clashvalue(e()));
                drive.trace += line;
            }
            // Failure ends the drive as well, so `ended` alone does not mean the level was won.
            return levels.CmpPnl->activeInHierarchy() || game().FailPanel->activeInHierarchy();
        },
        limit);
    return drive;
}

} // namespace gameplay_tests
