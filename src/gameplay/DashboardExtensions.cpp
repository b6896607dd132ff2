/*
 * Overrides four button callbacks of the vehicle package and applies their effects to the running
 * game: drag on the active vehicle's body, the reverse beep, and sprites on the buttons' images.
 * Vehicle and game controller are looked up on each call, so a callback that needs a missing one
 * does nothing.
 */
#include "gameplay/DashboardExtensions.h"

#include "gameplay/CarSelection.h"
#include "gameplay/GamePlay2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/ui/Widgets.h"

namespace {

// Ignores a null button or one without an Image, so callers can pass unset references.
void showSprite(engine::GameObject* button, const std::string& sprite) {
    if (button)
        if (auto* image = button->getComponent<engine::Image>())
            image->sprite = sprite;
}

} // namespace

void BrakePedal::onInput(float input) {
    engine::GameObject* player = CarSelection::activePlayer(engine());
    auto* body = player ? player->getComponent<engine::Rigidbody>() : nullptr;
    if (!body)
        return;
    if (input == 1)
        body->drag = 3;
    else if (input == 0)
        body->drag = 0;
}

void GearStick::onGearChanged(engine::VehicleController&, engine::Gear gear) {
    GamePlay2* game = GamePlay2::Instance(engine()).get();
    if (!game || !game->ReverseBeep)
        return;
    if (gear == engine::Gear::Reverse)
        game->ReverseBeep->play();
    else
        game->ReverseBeep->stop();
}

void HeadlightSwitch::onHeadlightsChanged(engine::VehicleController&, engine::Headlights lights) {
    if (GamePlay2* game = GamePlay2::Instance(engine()).get())
        showSprite(&gameObject(), lights == engine::Headlights::Off ? game->HeadlightOff : game->HeadlightOn);
}

void IndicatorSwitch::onIndicatorsChanged(engine::VehicleController&, engine::Indicators indicators) {
    GamePlay2* game = GamePlay2::Instance(engine()).get();
    if (!game)
        return;
    const bool left = side == engine::Indicators::Left;
    if (indicators == engine::Indicators::Off) {
        showSprite(&gameObject(), left ? game->LeftOff : game->RightOff);
        return;
    }
    showSprite(&gameObject(), left ? game->LeftIndicator : game->RightIndicator);
    // Turning one side on also resets the other side's picture: with Left on, RightIndi gets
    // RightOff. Switching off changes this button's picture alone.
    showSprite(left ? game->RightIndi.get() : game->LeftIndi.get(), left ? game->RightOff : game->LeftOff);
}
