/*
 * Runs the view from above: the button's Toggle operation flips on_, and lateUpdate shows the
 * button, switches the camera and moves it with the car.
 */
#include "gameplay/aids/TopCamera.h"

#include "gameplay/CarSelection.h"
#include "gameplay/aids/PlayerAids.h"
#include "platform/engine/Engine.h"

#include <cmath>

namespace aids {

TopCamera::TopCamera() {
    operation("Toggle", [this] { on_ = !on_; });
}

void TopCamera::lateUpdate() {
    engine::GameObject* car = CarSelection::activePlayer(engine());
    const bool driving = playerDriving(engine()) && isOn(engine(), Aid::TopCamera);
    // Leaving the driving state drops the view, so it stays off after a pause until the player
    // presses again. It also means on_ implies a car, which the lines below dereference.
    if (!driving)
        on_ = false;
    if (button)
        button->setActive(driving);
    if (!camera)
        return;
    camera->setActive(on_);
    if (!on_)
        return;
    const engine::Vec3 at = car->transform().position();
    const engine::Vec3 ahead = car->transform().forward();
    const float yaw = std::atan2(ahead.x, ahead.z) * engine::kRadToDeg;
    // A little ahead of the car: what is coming matters more than what is behind.
    camera->transform().setPosition({at.x + ahead.x * lead, at.y + height, at.z + ahead.z * lead});
    // Pitch 90 looks straight down, and the car's yaw keeps its nose towards the top of the
    // picture.
    camera->transform().setRotation(engine::Quat::euler(90, yaw, 0));
}

} // namespace aids
